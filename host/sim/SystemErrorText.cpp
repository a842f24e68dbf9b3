/*
 * Asks Windows for the message of an error code and appends the number, so that a code without a
 * message can still be told apart.
 */
#include "host/sim/SystemErrorText.h"

#include <windows.h>

std::string SystemErrorText(unsigned long dwError)
{
    if (dwError == 0)
        return "the system gave no reason (error 0)";
    char szText[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             dwError, 0, szText, sizeof szText, nullptr);
    // System messages end in a line break, often after a period; both go, so the number follows on
    // the same line.
    while (n > 0 && (szText[n - 1] == '\n' || szText[n - 1] == '\r' || szText[n - 1] == ' ' ||
                     szText[n - 1] == '.'))
        szText[--n] = '\0';
    return (n ? std::string(szText) : std::string("unknown error")) + " (error " +
           std::to_string(dwError) + ")";
}
