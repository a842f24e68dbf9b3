#include "tests/support/GbkText.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr UINT kGbk = 936;

std::string Escaped(unsigned char c)
{
    switch (c) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7f)
        return std::string(1, static_cast<char>(c));
    char sz[8];
    std::snprintf(sz, sizeof sz, "\\x%02X", c);
    return sz;
}

// The character's UTF-8 bytes; empty when the bytes are no GBK character.
std::string Utf8Of(const char* pBytes, int nBytes)
{
    wchar_t wide[2];
    int nWide = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, pBytes, nBytes, wide, 2);
    if (nWide != 1)
        return std::string();
    char utf8[8];
    int nUtf8 = WideCharToMultiByte(CP_UTF8, 0, wide, 1, utf8, sizeof utf8, nullptr, nullptr);
    return nUtf8 > 0 ? std::string(utf8, nUtf8) : std::string();
}

bool HasHighByte(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return true;
    return false;
}

}   // namespace

GbkTexts GbkTextsOf(const std::vector<std::string>& texts)
{
    return GbkTexts(texts.begin(), texts.end());
}

std::string QuotedUtf8FromGbk(const std::string& bytes)
{
    std::string out = "\"";
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += Escaped(c);
            ++i;
            continue;
        }
        const bool bLead = IsDBCSLeadByteEx(kGbk, c) && i + 1 < bytes.size();
        const std::string utf8 = Utf8Of(&bytes[i], bLead ? 2 : 1);
        if (utf8.empty()) {
            out += Escaped(c);   // the next byte starts again on its own
            ++i;
        } else {
            out += utf8;
            i += bLead ? 2 : 1;
        }
    }
    return out + "\"";
}

void PrintTo(const GbkText& text, std::ostream* pOut)
{
    if (text.IsNull()) {
        *pOut << "NULL";
        return;
    }
    *pOut << QuotedUtf8FromGbk(text.Bytes());
    if (!HasHighByte(text.Bytes()))
        return;
    *pOut << " (GBK";
    char sz[4];
    for (unsigned char c : text.Bytes()) {
        std::snprintf(sz, sizeof sz, " %02x", c);
        *pOut << sz;
    }
    *pOut << ")";
}

std::ostream& operator<<(std::ostream& out, const GbkText& text)
{
    PrintTo(text, &out);
    return out;
}
