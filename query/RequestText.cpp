#include "query/RequestText.h"

#include <cstdio>
#include <cstring>

#include "base/TextCopy.h"
#include "contract/ErrorText.h"
#include "contract/ParamList.h"
#include "frame/HostServices.h"

namespace {

// A request line under construction: every field followed by the
// separator, the whole truncated where it would leave no room for the
// terminator.
class RequestLine {
public:
    RequestLine() { std::memset(m_szText, 0, sizeof m_szText); }

    void AddField(const char* pszField)
    {
        // A null field still gets its separator, so the fields after it keep their positions.
        Append(pszField ? pszField : "");
        Append("|");
    }
    const char* Text() const { return m_szText; }

private:
    void Append(const char* psz)
    {
        // m_nLength never passes 1023, so the subtraction cannot wrap, and the last byte keeps the
        // zero from the constructor. With 1020 bytes held, "ABCDE" adds only "ABC".
        size_t nRoom = sizeof m_szText - 1 - m_nLength;
        size_t nCopy = strnlen(psz, nRoom);
        std::memcpy(m_szText + m_nLength, psz, nCopy);
        m_nLength += nCopy;
    }

    char m_szText[1024];
    size_t m_nLength = 0;
};

}   // namespace

int32_t BuildRequestLine(const CParamList& params, char* pszDest, int nSize)
{
    int32_t nRequestNo = MakeRequestNo();
    char szNumber[16];
    std::snprintf(szNumber, sizeof szNumber, "%ld", static_cast<long>(nRequestNo));
    char szMac[64] = "";
    GetLocalMacAddress(szMac, sizeof szMac);

    RequestLine line;
    line.AddField("R");
    line.AddField(szMac);
    line.AddField(szNumber);
    for (int i = 0; i < params.GetCount(); ++i)
        line.AddField(params.GetAt(i));

    if (pszDest && nSize > 0)
        CopyCut(pszDest, static_cast<size_t>(nSize), line.Text());
    return nRequestNo;
}

int FindNthChar(const char* psz, char ch, int n)
{
    if (!psz)
        return -1;
    int nFound = 0;
    for (int i = 0; psz[i]; ++i) {
        // The count rises before it is compared, so an n of 0 or less finds nothing and gives -1.
        if (psz[i] == ch && ++nFound == n)
            return i;
    }
    return -1;
}

char* GetField(const char* pszSource, char* pszDest, int nDestSize, char chSeparator, int nIndex,
               char chReplace, char chWith)
{
    if (!pszDest || nDestSize <= 0)
        return pszDest;
    pszDest[0] = '\0';
    if (!pszSource || nIndex < 1)
        return pszDest;

    int nStart = 0;
    if (nIndex > 1) {
        int nBefore = FindNthChar(pszSource, chSeparator, nIndex - 1);
        if (nBefore < 0)
            return pszDest;
        nStart = nBefore + 1;
    }
    int nEnd = nStart;
    while (pszSource[nEnd] && pszSource[nEnd] != chSeparator)
        ++nEnd;
    if (!pszSource[nEnd])
        return pszDest;   // a field counts only when a separator follows it

    size_t nLength = static_cast<size_t>(nEnd - nStart);
    if (nLength > static_cast<size_t>(nDestSize - 1))
        nLength = static_cast<size_t>(nDestSize - 1);
    std::memcpy(pszDest, pszSource + nStart, nLength);
    pszDest[nLength] = '\0';
    for (size_t i = 0; i < nLength; ++i) {
        if (pszDest[i] == chReplace)
            pszDest[i] = chWith;
    }
    return pszDest;
}

int CheckAnswer(const char* pszAnswer, char* pszError, int nErrorSize, int nMessageField)
{
    char szField[256];
    GetAnswerField(pszAnswer, szField, 4);
    if (std::strcmp(szField, "Y") == 0 || std::strcmp(szField, "y") == 0)
        return 1;
    // The buffer is used again because the verdict is already known. On success the error buffer
    // is not touched.
    GetAnswerField(pszAnswer, szField, nMessageField);
    CopyErrorText(szField, pszError, nErrorSize);
    return 0;
}
