// What the notice is in the middle of while a call out of the module runs,
// and what the host told it meanwhile. The version query (the host's
// "_DoFunction") and the upgrade tool with its message box may pump
// messages, and so bring a press, a show, a hide or a close into the middle
// of the call; every handler asks here first.
#pragma once

class NoticeCallGuard {
public:
    enum class Call { None, Query, Tool };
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
    // runs: one upgrade at a time, and the tool reads the record in place,
    // so no query may rewrite it under the tool.
    bool MayStartTool() const { return m_call == Call::None; }
    bool MayQuery() const { return m_call == Call::None; }

    // A hide or a close during a query would be lost (the notice is not
    // visible yet, and the show under way makes it so): it is held instead,
    // the newest one counting. False when nothing runs that holds it.
    bool Hold(Held command);
    // A show of the host's: during a query it supersedes what was held;
    // after one it hands over what is to be done now.
    Held OnShowCommand();
    // What was held, taken once.
    Held TakeHeld();
    bool HasHeld() const { return m_held != Held::None; }

private:
    Call m_call = Call::None;
    Held m_held = Held::None;
};
