// The notice's guard against re-entrancy: one state machine, with no
// windows in it, of what the notice is in the middle of while a call out
// of the module runs, and of the command deferred until that call ends.
// The host's services (the record's fill and the login details at
// creation, the version query's "_DoFunction" at each showing) and the
// upgrade tool with its message box may pump messages and so re-enter the
// module: a creation, a press, a show, a hide or a close arrives in the
// middle of the call. The dialog forwards each of them here as an event
// and does what the decision says; Next() is the table of every event in
// every state.
#pragma once

#include <cstddef>

class NoticeCallGuard {
public:
    enum class State {
        Idle,                   // no call out runs, nothing is held
        Creating,               // the window's initialisation: the host fills the record
        Querying,               // a showing's version query
        QueryingHoldingHide,    // ... with a hide pending, deferred until the query ends
        QueryingHoldingClose,   // ... with a close pending
        ToolRunning,            // the upgrade tool, and the box that may follow it
        HideDueAfterShow,       // the query is over; the show call's hook does the pending hide
        CloseDueAfterShow,      // ... or the pending close
        HideDueAtPump,          // an owner's showing's query is over: a posted message hides
        CloseDueAtPump,         // ... or closes
    };
    static constexpr size_t kStates = 10;

    enum class Event {
        CreateCommand,    // the host's "_CreateWindow"
        CreationBegins,   // the window's initialisation begins
        CreationEnds,
        ShowMessage,   // WM_SHOWWINDOW, shown
        QueryBegins,
        QueryEndsShowCall,       // the query of a show call's showing ends: its hook follows
        QueryEndsOwnerShowing,   // the query of the owner's showing ends: no hook follows
        ToolBegins,
        ToolEnds,
        ShowCommand,   // the hook after the host's "_ShowWindow"
        HideCommand,   // the host's "_HideWindow", before it hides
        Close,         // WM_CLOSE
        Press,         // the start button pressed: visible, enabled, an upgrade offered
        StrayPress,    // any other press of it
        HeldDue,       // the message posted when a showing's query deferred a command
    };
    static constexpr size_t kEvents = 15;

    enum class Decision {
        DoNow,          // the event takes its effect now
        Ignore,         // it has none (a creation: refused)
        Hold,           // it is deferred: kept pending, to be carried out later
        CarryOutHeld,   // carry out the pending command, now
    };

    // The deferred command a state keeps pending.
    enum class Held { None, Hide, Close };

    struct Step {
        Decision decision;
        State next;
    };
    // The decision and the next state for an event in a state.
    static Step Next(State state, Event event);
    // What a state holds.
    static Held HeldIn(State state);

    static const char* Name(State state);
    static const char* Name(Event event);
    static const char* Name(Decision decision);
    static const char* Name(Held held);

    struct Outcome {
        Decision decision;
        Held held;   // for CarryOutHeld: what to carry out
    };
    // Takes an event: the decision, and the machine moves to the next state.
    Outcome On(Event event);
    State Current() const { return m_state; }

    // A call out of the module while the object lives, if its beginning is
    // taken: otherwise the call is not to be made, and the object ends
    // nothing. A nested (re-entrant) call is never taken, so each end
    // restores the state that its call found.
    class Call {
    public:
        Call(NoticeCallGuard& guard, Event begins, Event ends);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

        bool Began() const { return m_bRunning; }
        // Ends the call now; what its end decides.
        Outcome End();

    private:
        NoticeCallGuard& m_guard;
        Event m_ends;
        bool m_bRunning;
    };

private:
    State m_state = State::Idle;
};

// What the dialog knows when its start button reports a press.
struct PressFacts {
    bool bNoticeVisible;
    bool bButtonEnabled;    // visible and enabled
    bool bUpgradeOffered;   // by the record's version state
};

// Press only with all three; any other is a stray press.
NoticeCallGuard::Event PressEvent(const PressFacts& facts);
