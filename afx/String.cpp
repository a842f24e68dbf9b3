#include "afx/String.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

struct StringData {
    int nDataLength;
    int nAllocLength;
    char* Text() { return reinterpret_cast<char*>(this + 1); }
};

// Every empty string points here, so that an empty CString owns nothing.
struct EmptyString {
    StringData header;
    char text[1];
};
EmptyString g_empty = {{0, 0}, {'\0'}};

StringData* DataOf(char* pch)
{
    // The inverse of Text(): steps back over one header. Valid only for a pointer to the start of
    // a text, not into its middle.
    return reinterpret_cast<StringData*>(pch) - 1;
}

bool IsShared(const char* pch)
{
    return pch == g_empty.text;
}

int SafeLength(const char* psz)
{
    return psz ? static_cast<int>(std::strlen(psz)) : 0;
}

}   // namespace

CString::CString() noexcept : m_pchData(g_empty.text) {}

CString::CString(const char* psz) : m_pchData(g_empty.text)
{
    Assign(psz, SafeLength(psz));
}

CString::CString(const char* pch, int nLength) : m_pchData(g_empty.text)
{
    // A null pointer or negative length gives an empty string. Otherwise exactly nLength bytes are
    // read, zero bytes included, so that many must be readable.
    Assign(pch, pch && nLength > 0 ? nLength : 0);
}

CString::CString(const CString& other) : m_pchData(g_empty.text)
{
    Assign(other.m_pchData, other.GetLength());
}

CString::~CString()
{
    if (!IsShared(m_pchData))
        std::free(DataOf(m_pchData));
}

CString& CString::operator=(const char* psz)
{
    Assign(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        Assign(other.m_pchData, other.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    int nOld = GetLength();
    int nAdd = SafeLength(psz);
    if (nAdd == 0)
        return *this;
    // psz may point into this string's own buffer.
    CString copy(psz, nAdd);
    // The constructor cannot report failure; a copy that got no memory is empty, and its length
    // gives it away.
    if (copy.GetLength() != nAdd || !Reserve(nOld + nAdd))
        return *this;   // out of memory: the text stays as it was
    std::memcpy(m_pchData + nOld, copy.m_pchData, static_cast<size_t>(nAdd));
    m_pchData[nOld + nAdd] = '\0';
    DataOf(m_pchData)->nDataLength = nOld + nAdd;
    return *this;
}

int CString::GetLength() const
{
    return IsShared(m_pchData) ? 0 : DataOf(m_pchData)->nDataLength;
}

void CString::Empty()
{
    if (!IsShared(m_pchData)) {
        std::free(DataOf(m_pchData));
        m_pchData = g_empty.text;
    }
}

int CString::Compare(const char* psz) const
{
    // Null compares as an empty text. The comparison stops at the first zero byte, whatever the
    // stored length.
    return std::strcmp(m_pchData, psz ? psz : "");
}

char* CString::GetBuffer(int nMinLength)
{
    // The current text is never cut: asking for 4 bytes on a text of 10 still yields room for 10.
    int nLength = GetLength();
    if (!Reserve(nMinLength > nLength ? nMinLength : nLength))
        std::abort();   // the caller would write past a buffer it did not get
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (IsShared(m_pchData))
        return;
    StringData* pData = DataOf(m_pchData);
    // A negative or too large length is replaced by a scan that stops at the capacity. With
    // capacity 256, "abc" gives 3; with no zero byte found it gives 256, and the terminator lands
    // in the extra byte that Reserve allocates.
    if (nNewLength < 0 || nNewLength > pData->nAllocLength)
        nNewLength = static_cast<int>(strnlen(m_pchData, static_cast<size_t>(pData->nAllocLength)));
    m_pchData[nNewLength] = '\0';
    pData->nDataLength = nNewLength;
}

// The signature callers of the class it stands in for write to; the
// compiler checks each call's arguments against its format.
void CString::Format(const char* pszFormat, ...)   // NOLINT(cert-dcl50-cpp)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    // Measuring uses up an argument list, so it works on a copy and leaves args for the second
    // pass.
    va_list measure;
    va_copy(measure, args);
    int nLength = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    // An empty result and a formatting error both leave the string empty.
    if (nLength <= 0) {
        Empty();
        return;
    }
    // Formatted apart from the current text because an argument may point into it, as in
    // s.Format("%s!", s.GetString()).
    CString result;
    if (!result.Reserve(nLength))
        return;
    std::vsnprintf(result.m_pchData, static_cast<size_t>(nLength) + 1, pszFormat, args);
    DataOf(result.m_pchData)->nDataLength = nLength;
    *this = result;
}

void CString::Assign(const char* pch, int nLength)
{
    if (nLength <= 0) {
        Empty();
        return;
    }
    CString copy;   // pch may point into this string's own buffer
    if (!copy.Reserve(nLength))
        return;   // out of memory: the text stays as it was
    std::memcpy(copy.m_pchData, pch, static_cast<size_t>(nLength));
    copy.m_pchData[nLength] = '\0';
    DataOf(copy.m_pchData)->nDataLength = nLength;
    // The old buffer moves into copy, whose destructor frees it on return.
    std::swap(m_pchData, copy.m_pchData);
}

bool CString::Reserve(int nLength)
{
    // The shared block fails this test even for length 0, so success always means a private,
    // writable buffer.
    if (!IsShared(m_pchData) && DataOf(m_pchData)->nAllocLength >= nLength)
        return true;
    int nOld = GetLength();
    auto* pData = static_cast<StringData*>(
        std::malloc(sizeof(StringData) + static_cast<size_t>(nLength) + 1));
    if (!pData)
        return false;
    pData->nAllocLength = nLength;
    pData->nDataLength = nOld;
    // The old text fits: a private buffer gets here only when nLength exceeds its capacity, and
    // the shared one has length 0. The extra byte carries the terminator.
    std::memcpy(pData->Text(), m_pchData, static_cast<size_t>(nOld) + 1);
    if (!IsShared(m_pchData))
        std::free(DataOf(m_pchData));
    m_pchData = pData->Text();
    return true;
}
