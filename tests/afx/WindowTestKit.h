// Helpers for tests that drive real windows: a message log kept by hooks,
// as window-message conformance suites keep one, a pump that empties the
// queue through the application's own message pump, and the process's
// live GDI object count.
#pragma once

#include <windows.h>

#include <vector>

struct LoggedMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool bPosted;   // taken from the queue rather than sent
};

// Records, while it lives, every message sent to a window of this thread
// and every message taken from this thread's queue.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<LoggedMessage>& Messages() const { return m_messages; }
    // The messages of one window, in order.
    std::vector<LoggedMessage> For(HWND hwnd) const;
    int Count(HWND hwnd, UINT message) const;
    void Clear() { m_messages.clear(); }

    void Add(const LoggedMessage& entry) { m_messages.push_back(entry); }

private:
    HHOOK m_hSent;
    HHOOK m_hPosted;
    std::vector<LoggedMessage> m_messages;
};

// Runs the application's PumpMessage until the queue is empty (painting
// included); at most nLimit messages.
void PumpPending(int nLimit = 1000);

// Live GDI objects of the process (DCs included), counted in the process's
// GDI handle table; -1 when the table cannot be reached.
int LiveGdiObjects();

// A 32-bit top-down DIB section of the given size, selected into a memory
// DC for the life of the object: a canvas whose pixels can be read back.
class Canvas {
public:
    Canvas(int nWidth, int nHeight, COLORREF crFill = RGB(255, 255, 255));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC DC() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const;

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};
