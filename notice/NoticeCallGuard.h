// What the notice is in the middle of while a call out of the module runs,
// and what the host told it meanwhile. The host's services (the record's
// fill and the login details at creation, the version query's
// "_DoFunction" at each showing) and the upgrade tool with its message box
// may pump messages, and so bring a press, a show, a hide or a close into
// the middle of the call; every handler asks here first.
#pragma once

class NoticeCallGuard {
public:
    enum class Call { None, Init, Query, Tool };
    // A command that arrived during a query, to be done when it ends.
    enum class Held { None, Hide, Close };

    // The call under way while the object lives.
    class Running {
    public:
        Running(NoticeCallGuard& guard, Call call) : m_guard(guard) { m_guard.m_call = call; }
        ~Running() { m_guard.m_call = Call::None; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        NoticeCallGuard& m_guard;
    };

    // A press starts the tool, and a showing queries, only while nothing
    // runs: one upgrade at a time, the tool reads the record in place, so no
    // query may rewrite it under the tool, and neither the tool nor a query
    // may see a record the host is still filling.
    bool MayStartTool() const { return m_call == Call::None; }
    bool MayQuery() const { return m_call == Call::None; }

    // A hide or a close during a query would be lost (the notice is not
    // visible yet, and the show under way makes it so): it is held instead,
    // the newest one counting. False when nothing runs that holds it.
    bool Hold(Held command);

    // A showing begins: it is newer than any command held before it.
    void ShowingBegins();
    // The showing's query has ended. When the host's "_ShowWindow" made the
    // showing, its hook does what was held; any other showing leaves it to
    // the next pump. True when something is held.
    bool ShowingEnds(bool bShowCommandFollows);
    // The hook of the host's show: what is to be done now. During a query
    // the show supersedes what was held; after a showing of another kind it
    // is itself the newest command, and what that showing held goes.
    Held OnShowCommand();
    // What was held, taken once.
    Held TakeHeld();

private:
    Call m_call = Call::None;
    Held m_held = Held::None;
    bool m_bHeldForShowCommand = false;
};
