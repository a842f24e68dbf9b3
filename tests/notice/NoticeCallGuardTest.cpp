// The notice's guard as the table it is: every event in every state, the
// decision and the next state, without a window. The table below is written
// out by hand from the rules, one row per state and event; the test prints
// each row it holds the guard to.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "notice/NoticeCallGuard.h"

namespace {

using State = NoticeCallGuard::State;
using Event = NoticeCallGuard::Event;
using Decision = NoticeCallGuard::Decision;
using Held = NoticeCallGuard::Held;

const State kAllStates[] = {
    State::Idle,
    State::Creating,
    State::Querying,
    State::QueryingHoldingHide,
    State::QueryingHoldingClose,
    State::ToolRunning,
    State::HideDueAfterShow,
    State::CloseDueAfterShow,
    State::HideDueAtPump,
    State::CloseDueAtPump,
};
const Event kAllEvents[] = {
    Event::CreateCommand,
    Event::CreationBegins,
    Event::CreationEnds,
    Event::ShowMessage,
    Event::QueryBegins,
    Event::QueryEndsShowCall,
    Event::QueryEndsOwnerShowing,
    Event::ToolBegins,
    Event::ToolEnds,
    Event::ShowCommand,
    Event::HideCommand,
    Event::Close,
    Event::Press,
    Event::StrayPress,
    Event::HeldDue,
};
static_assert(sizeof kAllStates / sizeof kAllStates[0] == NoticeCallGuard::kStates, "states");
static_assert(sizeof kAllEvents / sizeof kAllEvents[0] == NoticeCallGuard::kEvents, "events");

struct Row {
    State state;
    Event event;
    Decision decision;
    State next;
    Held carriedOut;   // for a decision to carry out what was held
};

// Shorthands for the table.
constexpr Decision kNow = Decision::DoNow;
constexpr Decision kIgnore = Decision::Ignore;
constexpr Decision kHold = Decision::Hold;
constexpr Decision kCarryOut = Decision::CarryOutHeld;
constexpr Held kNone = Held::None;

// Rows for an event whose rule is the same in a group of states: the
// decision, and the state each one moves to.
void Add(std::vector<Row>& table, Event event, Decision decision,
         std::initializer_list<std::pair<State, State>> moves, Held carried = kNone)
{
    for (const auto& move : moves)
        table.push_back({move.first, event, decision, move.second, carried});
}

// The states in which no call runs, and those in which one does.
const State kFree[] = {State::Idle, State::HideDueAfterShow, State::CloseDueAfterShow,
                       State::HideDueAtPump, State::CloseDueAtPump};
const State kDue[] = {State::HideDueAfterShow, State::CloseDueAfterShow, State::HideDueAtPump,
                      State::CloseDueAtPump};
const State kQuerying[] = {State::Querying, State::QueryingHoldingHide,
                           State::QueryingHoldingClose};
const State kBusy[] = {State::Creating, State::Querying, State::QueryingHoldingHide,
                       State::QueryingHoldingClose, State::ToolRunning};

template <size_t N>
void AddStaying(std::vector<Row>& table, Event event, Decision decision, const State (&states)[N])
{
    for (State s : states)
        table.push_back({s, event, decision, s, kNone});
}

std::vector<Row> ExpectedTable()
{
    std::vector<Row> t;
    // "_CreateWindow": done while no call runs, refused while one does.
    AddStaying(t, Event::CreateCommand, kNow, kFree);
    AddStaying(t, Event::CreateCommand, kIgnore, kBusy);

    // The initialisation: only where no call runs; what was held goes.
    for (State s : kFree)
        t.push_back({s, Event::CreationBegins, kNow, State::Creating, kNone});
    AddStaying(t, Event::CreationBegins, kIgnore, kBusy);
    t.push_back({State::Creating, Event::CreationEnds, kNow, State::Idle, kNone});
    for (State s : kAllStates)
        if (s != State::Creating)
            t.push_back({s, Event::CreationEnds, kIgnore, s, kNone});

    // A showing queries where no call runs, and drops what was held; in a
    // query it drops what was held and asks nothing.
    for (State s : kFree)
        t.push_back({s, Event::ShowMessage, kNow, State::Idle, kNone});
    AddStaying(t, Event::ShowMessage, kIgnore, {State::Creating, State::ToolRunning});
    for (State s : kQuerying)
        t.push_back({s, Event::ShowMessage, kIgnore, State::Querying, kNone});

    // The query and the tool begin only from Idle and end only themselves.
    for (Event e : {Event::QueryBegins, Event::ToolBegins}) {
        State running = e == Event::QueryBegins ? State::Querying : State::ToolRunning;
        t.push_back({State::Idle, e, kNow, running, kNone});
        for (State s : kAllStates)
            if (s != State::Idle)
                t.push_back({s, e, kIgnore, s, kNone});
    }
    Add(t, Event::QueryEndsShowCall, kNow, {{State::Querying, State::Idle}});
    Add(t, Event::QueryEndsShowCall, kHold,
        {{State::QueryingHoldingHide, State::HideDueAfterShow},
         {State::QueryingHoldingClose, State::CloseDueAfterShow}});
    Add(t, Event::QueryEndsOwnerShowing, kNow, {{State::Querying, State::Idle}});
    Add(t, Event::QueryEndsOwnerShowing, kHold,
        {{State::QueryingHoldingHide, State::HideDueAtPump},
         {State::QueryingHoldingClose, State::CloseDueAtPump}});
    for (Event e : {Event::QueryEndsShowCall, Event::QueryEndsOwnerShowing})
        AddStaying(t, e, kIgnore,
                   {State::Idle, State::Creating, State::ToolRunning, State::HideDueAfterShow,
                    State::CloseDueAfterShow, State::HideDueAtPump, State::CloseDueAtPump});
    t.push_back({State::ToolRunning, Event::ToolEnds, kNow, State::Idle, kNone});
    for (State s : kAllStates)
        if (s != State::ToolRunning)
            t.push_back({s, Event::ToolEnds, kIgnore, s, kNone});

    // The hook of the host's show: does what the show call's query held;
    // otherwise the show is the newest command.
    Add(t, Event::ShowCommand, kCarryOut, {{State::HideDueAfterShow, State::Idle}}, Held::Hide);
    Add(t, Event::ShowCommand, kCarryOut, {{State::CloseDueAfterShow, State::Idle}}, Held::Close);
    Add(t, Event::ShowCommand, kNow,
        {{State::HideDueAtPump, State::Idle},
         {State::CloseDueAtPump, State::Idle},
         {State::QueryingHoldingHide, State::Querying},
         {State::QueryingHoldingClose, State::Querying}});
    AddStaying(t, Event::ShowCommand, kNow,
               {State::Idle, State::Creating, State::Querying, State::ToolRunning});

    // A hide or a close is held during a query, the newest one counting,
    // and otherwise done now, dropping what was held.
    for (Event e : {Event::HideCommand, Event::Close}) {
        State holding = e == Event::HideCommand ? State::QueryingHoldingHide
                                                : State::QueryingHoldingClose;
        for (State s : kQuerying)
            t.push_back({s, e, kHold, holding, kNone});
        for (State s : kDue)
            t.push_back({s, e, kNow, State::Idle, kNone});
        AddStaying(t, e, kNow, {State::Idle, State::Creating, State::ToolRunning});
    }

    // A press counts only from Idle; a stray press never.
    t.push_back({State::Idle, Event::Press, kNow, State::Idle, kNone});
    for (State s : kAllStates) {
        if (s != State::Idle)
            t.push_back({s, Event::Press, kIgnore, s, kNone});
        t.push_back({s, Event::StrayPress, kIgnore, s, kNone});
    }

    // The reminder does what is due, whichever way it became due.
    Add(t, Event::HeldDue, kCarryOut,
        {{State::HideDueAfterShow, State::Idle}, {State::HideDueAtPump, State::Idle}}, Held::Hide);
    Add(t, Event::HeldDue, kCarryOut,
        {{State::CloseDueAfterShow, State::Idle}, {State::CloseDueAtPump, State::Idle}},
        Held::Close);
    AddStaying(t, Event::HeldDue, kIgnore, kBusy);
    AddStaying(t, Event::HeldDue, kIgnore, {State::Idle});
    return t;
}

std::string Describe(State state, Event event)
{
    return std::string(NoticeCallGuard::Name(state)) + " x " + NoticeCallGuard::Name(event);
}

std::string Describe(Decision decision, State next, Held held)
{
    std::string text = std::string(NoticeCallGuard::Name(decision));
    if (decision == Decision::CarryOutHeld)
        text += std::string(" (") + NoticeCallGuard::Name(held) + ")";
    return text + " -> " + NoticeCallGuard::Name(next);
}

// A guard brought into a state by the events that lead there.
NoticeCallGuard GuardIn(State state)
{
    NoticeCallGuard guard;
    auto go = [&guard](std::initializer_list<Event> events) {
        for (Event e : events)
            guard.On(e);
    };
    switch (state) {
    case State::Idle:
        break;
    case State::Creating:
        go({Event::CreationBegins});
        break;
    case State::Querying:
        go({Event::QueryBegins});
        break;
    case State::QueryingHoldingHide:
        go({Event::QueryBegins, Event::HideCommand});
        break;
    case State::QueryingHoldingClose:
        go({Event::QueryBegins, Event::Close});
        break;
    case State::ToolRunning:
        go({Event::ToolBegins});
        break;
    case State::HideDueAfterShow:
        go({Event::QueryBegins, Event::HideCommand, Event::QueryEndsShowCall});
        break;
    case State::CloseDueAfterShow:
        go({Event::QueryBegins, Event::Close, Event::QueryEndsShowCall});
        break;
    case State::HideDueAtPump:
        go({Event::QueryBegins, Event::HideCommand, Event::QueryEndsOwnerShowing});
        break;
    case State::CloseDueAtPump:
        go({Event::QueryBegins, Event::Close, Event::QueryEndsOwnerShowing});
        break;
    }
    return guard;
}

TEST(NoticeCallGuard, EveryEventInEveryStateAsTheTableSays)
{
    const std::vector<Row> table = ExpectedTable();
    std::set<std::pair<int, int>> covered;
    for (const Row& row : table) {
        const std::string cell = Describe(row.state, row.event);
        EXPECT_TRUE(
            covered.insert({static_cast<int>(row.state), static_cast<int>(row.event)}).second)
            << cell << " has two rows in the table";
        const std::string expected = Describe(row.decision, row.next, row.carriedOut);

        NoticeCallGuard::Step step = NoticeCallGuard::Next(row.state, row.event);
        Held carried = step.decision == Decision::CarryOutHeld ? NoticeCallGuard::HeldIn(row.state)
                                                               : Held::None;
        const std::string actual = Describe(step.decision, step.next, carried);
        std::printf("  %-44s %s\n", cell.c_str(), actual.c_str());
        EXPECT_EQ(actual, expected) << cell;

        // The machine itself, brought there by events, moves the same way.
        NoticeCallGuard guard = GuardIn(row.state);
        ASSERT_EQ(guard.Current(), row.state) << NoticeCallGuard::Name(row.state);
        NoticeCallGuard::Outcome outcome = guard.On(row.event);
        EXPECT_EQ(Describe(outcome.decision, guard.Current(), outcome.held), expected) << cell;
    }
    EXPECT_EQ(covered.size(), NoticeCallGuard::kStates * NoticeCallGuard::kEvents)
        << "the table leaves cells out";
}

// Each call runs only where no call runs; a nested attempt is not taken and
// ends nothing, so the call under way keeps its state; each end returns to
// Idle, or to what its query held.
TEST(NoticeCallGuard, NestedCallsLeaveTheRunningCallsStateAsTheyFoundIt)
{
    struct Case {
        const char* pszWhat;
        Event begins, ends;
        State running;
    } const calls[] = {
        {"creation", Event::CreationBegins, Event::CreationEnds, State::Creating},
        {"query", Event::QueryBegins, Event::QueryEndsShowCall, State::Querying},
        {"tool", Event::ToolBegins, Event::ToolEnds, State::ToolRunning},
    };
    for (const Case& outer : calls) {
        for (const Case& inner : calls) {
            NoticeCallGuard guard;
            NoticeCallGuard::Call outerCall(guard, outer.begins, outer.ends);
            ASSERT_TRUE(outerCall.Began()) << outer.pszWhat;
            {
                NoticeCallGuard::Call innerCall(guard, inner.begins, inner.ends);
                EXPECT_FALSE(innerCall.Began()) << inner.pszWhat << " inside " << outer.pszWhat;
                EXPECT_EQ(guard.On(Event::CreateCommand).decision, Decision::Ignore)
                    << "a creation inside " << outer.pszWhat;
                EXPECT_EQ(guard.On(Event::Press).decision, Decision::Ignore)
                    << "a press inside " << outer.pszWhat;
            }
            EXPECT_EQ(guard.Current(), outer.running)
                << inner.pszWhat << " inside " << outer.pszWhat << " ended the outer call";
            EXPECT_EQ(outerCall.End().decision, Decision::DoNow) << outer.pszWhat;
            EXPECT_EQ(guard.Current(), State::Idle) << outer.pszWhat;
            EXPECT_EQ(outerCall.End().decision, Decision::Ignore) << "a second end";
        }
    }

    // A query that held a hide ends in what is due, and the object's end
    // on the way out (as when its work threw) does the same.
    NoticeCallGuard guard;
    {
        NoticeCallGuard::Call query(guard, Event::QueryBegins, Event::QueryEndsOwnerShowing);
        EXPECT_EQ(guard.On(Event::HideCommand).decision, Decision::Hold);
    }
    EXPECT_EQ(guard.Current(), State::HideDueAtPump);
    NoticeCallGuard::Outcome due = guard.On(Event::HeldDue);
    EXPECT_EQ(due.decision, Decision::CarryOutHeld);
    EXPECT_EQ(due.held, Held::Hide);
}

TEST(NoticeCallGuard, APressCountsOnlyFromAVisibleEnabledButtonWithAnUpgradeOffered)
{
    for (int n = 0; n < 8; ++n) {
        PressFacts facts = {(n & 1) != 0, (n & 2) != 0, (n & 4) != 0};
        Event expected = n == 7 ? Event::Press : Event::StrayPress;
        std::printf("  notice %s, button %s, upgrade %s: %s\n",
                    facts.bNoticeVisible ? "visible" : "hidden",
                    facts.bButtonEnabled ? "enabled" : "disabled or hidden",
                    facts.bUpgradeOffered ? "offered" : "not offered",
                    NoticeCallGuard::Name(PressEvent(facts)));
        EXPECT_EQ(PressEvent(facts), expected) << n;
    }
}

}   // namespace
