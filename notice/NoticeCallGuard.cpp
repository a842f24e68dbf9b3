/*
 * Keeps one call state and one held command. A showing runs ShowingBegins, the query under
 * Running, then ShowingEnds; afterwards OnShowCommand or TakeHeld hands the command out once.
 */
#include "notice/NoticeCallGuard.h"

bool NoticeCallGuard::Hold(Held command)
{
    if (m_call != Call::Query)
        return false;
    m_held = command;
    return true;
}

void NoticeCallGuard::ShowingBegins()
{
    m_held = Held::None;
    m_bHeldForShowCommand = false;
}

bool NoticeCallGuard::ShowingEnds(bool bShowCommandFollows)
{
    m_bHeldForShowCommand = m_held != Held::None && bShowCommandFollows;
    return m_held != Held::None;
}

NoticeCallGuard::Held NoticeCallGuard::OnShowCommand()
{
    // Dropping the command here also means that a message already posted for it finds nothing to
    // do.
    if (m_call == Call::Query || !m_bHeldForShowCommand) {
        ShowingBegins();
        return Held::None;
    }
    return TakeHeld();
}

NoticeCallGuard::Held NoticeCallGuard::TakeHeld()
{
    Held held = m_held;
    m_held = Held::None;
    m_bHeldForShowCommand = false;
    return held;
}
