// What the notice shows: the text for a version state, cut into list rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The chosen text always fits a buffer of this size with its terminator.
constexpr size_t kNoticeTextSize = 4096;

// Copies the text for the version state into the buffer (at most
// nSize - 1 bytes, terminated) and answers whether an upgrade is offered,
// that is whether the start button is enabled.
bool ChooseStateText(int iVersionState, const char* pszNotes, char* pszText, size_t nSize);

// The list rows of a text: a row ends at a line feed, at the terminator and
// once it holds 60 bytes or more; a two-byte GBK character is never split,
// so a row holds at most 61 bytes. The terminator always ends one more row.
// Nothing past nSize bytes is read.
std::vector<std::string> SplitNoticeRows(const char* pszText, size_t nSize);
