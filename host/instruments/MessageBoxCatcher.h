// Answers every message box that the current thread opens while it lives,
// through a CBT hook: records the box's text and caption, runs its owner's
// callback while the box's modal loop runs, and closes it with OK. Neither a test nor a headless
// run of the host waits for a person.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct CaughtBox {
    HWND hBox;          // valid only inside the callback
    std::string text;   // the message, as the box's static text holds it
    std::string caption;
};

class MessageBoxCatcher {
public:
    // One catcher per thread at a time: a second one hooks nothing.
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    bool IsHooked() const { return m_hHook != nullptr; }

    // Runs for each box, after it is recorded and before it is closed.
    void OnBox(std::function<void(const CaughtBox&)> callback) { m_callback = std::move(callback); }

    const std::vector<CaughtBox>& Boxes() const { return m_boxes; }

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    void Catch(HWND hBox);

    HHOOK m_hHook = nullptr;
    std::vector<HWND> m_seen;
    std::vector<CaughtBox> m_boxes;
    std::function<void(const CaughtBox&)> m_callback;
};
