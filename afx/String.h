// A counted byte string (GBK texts), exactly one pointer wide so that it can
// sit inside fixed-layout records shared with the host.
#pragma once

#include <cstdarg>

#include "afx/AfxApi.h"

class AFX_API CString {
public:
    CString() noexcept;
    CString(const char* psz);
    CString(const char* pch, int nLength);
    CString(const CString& other);
    ~CString();

    CString& operator=(const char* psz);
    CString& operator=(const CString& other);
    CString& operator+=(const char* psz);

    operator const char*() const { return m_pchData; }
    const char* GetString() const { return m_pchData; }
    int GetLength() const;
    bool IsEmpty() const { return m_pchData[0] == '\0'; }
    void Empty();

    int Compare(const char* psz) const;
    bool operator==(const char* psz) const { return Compare(psz) == 0; }
    bool operator!=(const char* psz) const { return Compare(psz) != 0; }

    // Room for at least nMinLength bytes and a terminator; ReleaseBuffer
    // takes the length from the terminator when nNewLength is negative.
    char* GetBuffer(int nMinLength);
    void ReleaseBuffer(int nNewLength = -1);

    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args);

private:
    void Assign(const char* pch, int nLength);
    bool Reserve(int nLength);   // unshared buffer of at least nLength bytes

    char* m_pchData;   // the text; a header with its length lies before it
};

static_assert(sizeof(CString) == sizeof(void*), "CString is one pointer wide");
