#include "notice/NoticeCallGuard.h"

namespace {

using State = NoticeCallGuard::State;
using Event = NoticeCallGuard::Event;
using Decision = NoticeCallGuard::Decision;
using Step = NoticeCallGuard::Step;

bool IsQuerying(State state)
{
    return state == State::Querying || state == State::QueryingHoldingHide ||
           state == State::QueryingHoldingClose;
}

// A query is over and the command it deferred is pending, for the show
// call's hook or the next message pump to carry out.
bool IsDue(State state)
{
    return state == State::HideDueAfterShow || state == State::CloseDueAfterShow ||
           state == State::HideDueAtPump || state == State::CloseDueAtPump;
}

// No call out runs.
bool IsFree(State state)
{
    return state == State::Idle || IsDue(state);
}

Step Stay(Decision decision, State state)
{
    return Step{decision, state};
}

// The end of a showing's query: a command it deferred is due after the
// hook of the show call that made the showing, or at the next message pump
// for the owner's.
Step QueryEnds(State state, bool bShowCall)
{
    switch (state) {
    case State::Querying:
        return Step{Decision::DoNow, State::Idle};
    case State::QueryingHoldingHide:
        return Step{Decision::Hold, bShowCall ? State::HideDueAfterShow : State::HideDueAtPump};
    case State::QueryingHoldingClose:
        return Step{Decision::Hold, bShowCall ? State::CloseDueAfterShow : State::CloseDueAtPump};
    default:
        return Stay(Decision::Ignore, state);
    }
}

// A hide or a close from the host: during a query it would be lost (the
// notice is not visible yet, and the show under way makes it so), so it is
// deferred, the newest command counting. Otherwise it is done now, and
// replaces any pending one.
Step HideOrClose(State state, State holding)
{
    if (IsQuerying(state))
        return Step{Decision::Hold, holding};
    return Step{Decision::DoNow, IsDue(state) ? State::Idle : state};
}

}   // namespace

NoticeCallGuard::Step NoticeCallGuard::Next(State state, Event event)
{
    switch (event) {
    case Event::CreateCommand:
        // A new window would be filled while a call reads the record, and
        // a showing of it would query inside the call: refused until it ends.
        return Stay(IsFree(state) ? Decision::DoNow : Decision::Ignore, state);
    case Event::CreationBegins:
        // A command still pending was for the window before this one.
        if (IsFree(state))
            return Step{Decision::DoNow, State::Creating};
        return Stay(Decision::Ignore, state);
    case Event::CreationEnds:
        if (state == State::Creating)
            return Step{Decision::DoNow, State::Idle};
        return Stay(Decision::Ignore, state);
    case Event::ShowMessage:
        // A showing queries only while no call runs: neither the tool nor a
        // query may find the record rewritten under it, nor any see it half
        // filled. It is newer than any command pending before it.
        if (IsFree(state))
            return Step{Decision::DoNow, State::Idle};
        return Stay(Decision::Ignore, IsQuerying(state) ? State::Querying : state);
    case Event::QueryBegins:
        if (state == State::Idle)
            return Step{Decision::DoNow, State::Querying};
        return Stay(Decision::Ignore, state);
    case Event::QueryEndsShowCall:
        return QueryEnds(state, true);
    case Event::QueryEndsOwnerShowing:
        return QueryEnds(state, false);
    case Event::ToolBegins:
        if (state == State::Idle)
            return Step{Decision::DoNow, State::ToolRunning};
        return Stay(Decision::Ignore, state);
    case Event::ToolEnds:
        if (state == State::ToolRunning)
            return Step{Decision::DoNow, State::Idle};
        return Stay(Decision::Ignore, state);
    case Event::ShowCommand:
        // The hook of the show call whose showing deferred a command
        // carries it out; after an owner's showing, or during a query, the
        // show is itself the newest command and the pending one is dropped.
        if (state == State::HideDueAfterShow || state == State::CloseDueAfterShow)
            return Step{Decision::CarryOutHeld, State::Idle};
        if (IsDue(state))
            return Step{Decision::DoNow, State::Idle};
        return Stay(Decision::DoNow, IsQuerying(state) ? State::Querying : state);
    case Event::HideCommand:
        return HideOrClose(state, State::QueryingHoldingHide);
    case Event::Close:
        return HideOrClose(state, State::QueryingHoldingClose);
    case Event::Press:
        // One upgrade at a time, none with the data of a query or a fill
        // under way, and none while a hide or a close is due.
        return Stay(state == State::Idle ? Decision::DoNow : Decision::Ignore, state);
    case Event::StrayPress:
        return Stay(Decision::Ignore, state);
    case Event::HeldDue:
        if (IsDue(state))
            return Step{Decision::CarryOutHeld, State::Idle};
        return Stay(Decision::Ignore, state);
    }
    return Stay(Decision::Ignore, state);
}

NoticeCallGuard::Held NoticeCallGuard::HeldIn(State state)
{
    switch (state) {
    case State::QueryingHoldingHide:
    case State::HideDueAfterShow:
    case State::HideDueAtPump:
        return Held::Hide;
    case State::QueryingHoldingClose:
    case State::CloseDueAfterShow:
    case State::CloseDueAtPump:
        return Held::Close;
    default:
        return Held::None;
    }
}

NoticeCallGuard::Outcome NoticeCallGuard::On(Event event)
{
    Step step = Next(m_state, event);
    Held held = step.decision == Decision::CarryOutHeld ? HeldIn(m_state) : Held::None;
    m_state = step.next;
    return Outcome{step.decision, held};
}

NoticeCallGuard::Call::Call(NoticeCallGuard& guard, Event begins, Event ends)
    : m_guard(guard), m_ends(ends), m_bRunning(guard.On(begins).decision == Decision::DoNow)
{
}

NoticeCallGuard::Call::~Call()
{
    // Also when the call's work threw: the guard never stays in a call
    // that is over.
    End();
}

NoticeCallGuard::Outcome NoticeCallGuard::Call::End()
{
    if (!m_bRunning)
        return Outcome{Decision::Ignore, Held::None};
    m_bRunning = false;
    return m_guard.On(m_ends);
}

const char* NoticeCallGuard::Name(State state)
{
    switch (state) {
    case State::Idle:
        return "Idle";
    case State::Creating:
        return "Creating";
    case State::Querying:
        return "Querying";
    case State::QueryingHoldingHide:
        return "QueryingHoldingHide";
    case State::QueryingHoldingClose:
        return "QueryingHoldingClose";
    case State::ToolRunning:
        return "ToolRunning";
    case State::HideDueAfterShow:
        return "HideDueAfterShow";
    case State::CloseDueAfterShow:
        return "CloseDueAfterShow";
    case State::HideDueAtPump:
        return "HideDueAtPump";
    case State::CloseDueAtPump:
        return "CloseDueAtPump";
    }
    return "?";
}

const char* NoticeCallGuard::Name(Event event)
{
    switch (event) {
    case Event::CreateCommand:
        return "CreateCommand";
    case Event::CreationBegins:
        return "CreationBegins";
    case Event::CreationEnds:
        return "CreationEnds";
    case Event::ShowMessage:
        return "ShowMessage";
    case Event::QueryBegins:
        return "QueryBegins";
    case Event::QueryEndsShowCall:
        return "QueryEndsShowCall";
    case Event::QueryEndsOwnerShowing:
        return "QueryEndsOwnerShowing";
    case Event::ToolBegins:
        return "ToolBegins";
    case Event::ToolEnds:
        return "ToolEnds";
    case Event::ShowCommand:
        return "ShowCommand";
    case Event::HideCommand:
        return "HideCommand";
    case Event::Close:
        return "Close";
    case Event::Press:
        return "Press";
    case Event::StrayPress:
        return "StrayPress";
    case Event::HeldDue:
        return "HeldDue";
    }
    return "?";
}

const char* NoticeCallGuard::Name(Decision decision)
{
    switch (decision) {
    case Decision::DoNow:
        return "do now";
    case Decision::Ignore:
        return "ignore";
    case Decision::Hold:
        return "hold";
    case Decision::CarryOutHeld:
        return "carry out held";
    }
    return "?";
}

const char* NoticeCallGuard::Name(Held held)
{
    switch (held) {
    case Held::None:
        return "nothing";
    case Held::Hide:
        return "hide";
    case Held::Close:
        return "close";
    }
    return "?";
}

NoticeCallGuard::Event PressEvent(const PressFacts& facts)
{
    return facts.bNoticeVisible && facts.bButtonEnabled && facts.bUpgradeOffered
               ? NoticeCallGuard::Event::Press
               : NoticeCallGuard::Event::StrayPress;
}
