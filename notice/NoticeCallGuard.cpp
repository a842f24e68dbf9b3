#include "notice/NoticeCallGuard.h"

bool NoticeCallGuard::Hold(Held command)
{
    if (m_call != Call::Query)
        return false;
    m_held = command;
    return true;
}

NoticeCallGuard::Held NoticeCallGuard::OnShowCommand()
{
    if (m_call == Call::Query) {
        m_held = Held::None;
        return Held::None;
    }
    return TakeHeld();
}

NoticeCallGuard::Held NoticeCallGuard::TakeHeld()
{
    Held held = m_held;
    m_held = Held::None;
    return held;
}
