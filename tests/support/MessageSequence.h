// Message order as data: a table of the messages a window and its parent
// should receive, compared with what they did receive, in the manner of the
// platform's own window-message conformance tests.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

// How a message reached the window, and what of it the table pins.
enum MessageFlags : unsigned {
    kSent = 1u << 0,       // reached the window procedure by a send
    kPosted = 1u << 1,     // taken from the queue, whether or not dispatched
    kParent = 1u << 2,     // to the watched window's parent (its owner for a popup)
    kDefault = 1u << 3,    // sent while the window was still inside an earlier send of
                           // its own: what its default processing, or its handler, sends
    kMark = 1u << 4,       // a mark the test made; the message field holds its number
    kOptional = 1u << 5,   // table only: may be missing
    kWParam = 1u << 6,     // table only: wParam must be equal
    kLParam = 1u << 7,     // table only: lParam must be equal
};

struct ExpectedMessage {
    UINT message;
    unsigned flags;
    WPARAM wParam;
    LPARAM lParam;
};

struct SeenMessage {
    UINT message;
    unsigned flags;   // kSent or kPosted or kMark, with kParent and kDefault
    WPARAM wParam;
    LPARAM lParam;
};

using MessageTable = std::vector<ExpectedMessage>;

// Records, while it lives, what this thread's hooks see of one window and of
// its parent: the messages sent to them and those taken from the queue for
// them, in order, with the test's marks among them. One at a time.
class MessageSequence {
public:
    explicit MessageSequence(HWND hWnd);
    ~MessageSequence();
    MessageSequence(const MessageSequence&) = delete;
    MessageSequence& operator=(const MessageSequence&) = delete;

    // Notes that something the test watches happened now.
    void Mark(UINT nMark);
    void Clear() { m_seen.clear(); }
    const std::vector<SeenMessage>& Seen() const { return m_seen; }

    // The record compared with the table as far as the table's messages go,
    // and those of also: a message neither names is not looked at; every
    // other must stand where the table has it, no more often, and every mark
    // too.
    ::testing::AssertionResult Matches(const MessageTable& expected,
                                       const std::vector<UINT>& also = {}) const;

    // Called by the hooks.
    void OnSent(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnReturned(HWND hWnd);
    void OnPosted(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Watches(HWND hWnd, unsigned* pRole) const;

    HWND m_hWnd;
    HWND m_hParent;
    int m_nInside[2] = {0, 0};   // sends under way: the window's, the parent's
    HHOOK m_hSent;
    HHOOK m_hReturned;
    HHOOK m_hPosted;
    std::vector<SeenMessage> m_seen;
};

// The same comparison, for a record made otherwise.
::testing::AssertionResult MatchSequence(const std::vector<SeenMessage>& seen,
                                         const MessageTable& expected,
                                         const std::vector<UINT>& also = {});
