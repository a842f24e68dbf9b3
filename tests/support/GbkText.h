// A GBK text as the tests compare it: equal when its bytes are equal, and
// printed in a failure as the text itself (UTF-8, as a terminal shows it)
// beside its bytes, where GoogleTest alone prints only "\xBD\xBB...":
//   "    交易时间内不准升级。" (GBK 20 20 20 20 bd bb d2 d7 ... a1 a3)
// Bytes that are no GBK character stay escaped in the text ("\x81").
#pragma once

#include <ostream>
#include <string>
#include <vector>

class GbkText {
public:
    GbkText() = default;
    GbkText(const std::string& bytes) : m_bytes(bytes) {}
    // A null pointer is a text of its own, equal only to another null.
    GbkText(const char* pszBytes) : m_bytes(pszBytes ? pszBytes : ""), m_bNull(!pszBytes) {}

    const std::string& Bytes() const { return m_bytes; }
    bool IsNull() const { return m_bNull; }

    friend bool operator==(const GbkText& a, const GbkText& b)
    {
        return a.m_bNull == b.m_bNull && a.m_bytes == b.m_bytes;
    }
    friend bool operator!=(const GbkText& a, const GbkText& b) { return !(a == b); }

private:
    std::string m_bytes;
    bool m_bNull = false;
};

using GbkTexts = std::vector<GbkText>;

GbkTexts GbkTextsOf(const std::vector<std::string>& texts);

// The text in UTF-8 between double quotes, C escapes for control bytes,
// quotes, backslashes and bytes that are no GBK character.
std::string QuotedUtf8FromGbk(const std::string& bytes);

// GoogleTest prints a GbkText, and every container of them, this way; a
// failure's message takes one the same way (<< GbkText(line)).
void PrintTo(const GbkText& text, std::ostream* pOut);
std::ostream& operator<<(std::ostream& out, const GbkText& text);
