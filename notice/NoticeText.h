// What the notice shows: the text for a version state, cut into list rows.
#pragma once

#include <cstddef>

// The chosen text always fits a buffer of this size with its terminator.
constexpr size_t kNoticeTextSize = 4096;

// The longest row: 60 bytes, or 61 when a two-byte character begins at
// byte 59.
constexpr size_t kNoticeRowMax = 61;

// Copies the text for the version state into the buffer (at most
// nSize - 1 bytes, terminated) and answers whether an upgrade is offered,
// that is whether the start button is enabled.
bool ChooseStateText(int iVersionState, const char* pszNotes, char* pszText, size_t nSize);

// The list rows of a text, one at a time: a row ends at a line feed, at the
// terminator and once it holds 60 bytes or more; a two-byte GBK character
// is never split. The terminator always ends one more row. Nothing past
// nSize bytes is read. Each row is a stretch of the text itself, so cutting
// copies and allocates nothing: it runs inside the host's calls.
class NoticeRowCutter {
public:
    NoticeRowCutter(const char* pszText, size_t nSize) : m_pText(pszText), m_nSize(nSize) {}

    // The next row, without the line feed that ended it; false once the
    // last row has been given.
    bool Next(const char** ppRow, size_t* pnLength);

private:
    const char* m_pText;
    size_t m_nSize;
    size_t m_nNext = 0;
    bool m_bDone = false;
};
