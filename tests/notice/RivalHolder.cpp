#include "tests/notice/RivalHolder.h"

namespace {
constexpr DWORD kChildWaitMs = 30000;

std::string UniqueName(const char* pszWhat)
{
    static int nCount = 0;
    return std::string("ostvane-rival-") + pszWhat + "-" + std::to_string(GetCurrentProcessId()) +
           "-" + std::to_string(++nCount);
}
}   // namespace

RivalHolder::RivalHolder() : m_heldName(UniqueName("held")), m_releaseName(UniqueName("release"))
{
    m_held.Reset(CreateEventA(nullptr, TRUE, FALSE, m_heldName.c_str()));
    m_release.Reset(CreateEventA(nullptr, TRUE, FALSE, m_releaseName.c_str()));
}

RivalHolder::~RivalHolder()
{
    if (m_bHolding)
        ReleaseUntouched();
}

bool RivalHolder::Launch(const char* pszMode)
{
    std::string arguments = std::string(pszMode) + " " + m_heldName;
    if (std::string(pszMode) == "hold")
        arguments += " " + m_releaseName;
    return m_held && m_release && m_child.Start("MutexHolder.exe", arguments) &&
           WaitForSingleObject(m_held.Get(), kChildWaitMs) == WAIT_OBJECT_0;
}

bool RivalHolder::Hold()
{
    m_bHolding = Launch("hold");
    return m_bHolding;
}

bool RivalHolder::Abandon()
{
    return Launch("abandon") && m_child.Wait(kChildWaitMs);
}

bool RivalHolder::ReleaseUntouched()
{
    // Cleared first, so that the destructor does not release a second time.
    m_bHolding = false;
    SetEvent(m_release.Get());
    return m_child.Wait(kChildWaitMs) && m_child.ExitCode() == 0;
}
