/*
 * Settles which encoding a scenario file is in, from its leading bytes and then its content, and
 * gives the text back as GBK or a message saying why it cannot. Byte order marks are tested first;
 * a file without one is searched for zero bytes, then tried as UTF-8, and GBK comes last. The
 * Unicode forms pass through UTF-16 and become GBK one line at a time, while GBK input is copied
 * unchanged. Lines count from 1, which leaves 0 free to mean that a search found nothing.
 */
#include "host/sim/ScenarioEncoding.h"

#include <windows.h>

#include <cstdio>

namespace {

constexpr UINT kGbk = 936;

std::string Line(size_t nLine)
{
    return "line " + std::to_string(nLine) + ": ";
}

bool Decodes(UINT codePage, const char* p, size_t n)
{
    // MultiByteToWideChar fails on a length of 0, so an empty piece passes without a call. The
    // output size of 0 makes the call a pure check that writes nothing.
    return n == 0 || MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, p, static_cast<int>(n),
                                         nullptr, 0) > 0;
}

bool HasHighByte(const std::string& bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// The first line of the bytes that does not decode in the code page; 0
// when every line does. Lines end at 0x0A, which no GBK or UTF-8
// character contains.
size_t FirstUndecodedLine(UINT codePage, const std::string& bytes, size_t nFrom)
{
    size_t nLine = 1;
    // With <=, an empty piece after a final line feed is still visited. For "a\nb" nFrom goes 0,
    // 2, 4, and 4 is past the size of 3, which ends the loop.
    while (nFrom <= bytes.size()) {
        size_t nEnd = bytes.find('\n', nFrom);
        if (nEnd == std::string::npos)
            nEnd = bytes.size();
        if (!Decodes(codePage, bytes.data() + nFrom, nEnd - nFrom))
            return nLine;
        nFrom = nEnd + 1;
        ++nLine;
    }
    return 0;
}

// The line of the first zero unit of the text, or 0.
template <typename Text>
size_t LineOfZero(const Text& text)
{
    // A value-initialised unit is the zero of either string type, so one body serves both raw
    // bytes and UTF-16 text.
    size_t nZero = text.find(typename Text::value_type());
    if (nZero == Text::npos)
        return 0;
    size_t nLine = 1;
    for (size_t i = 0; i < nZero; ++i)
        nLine += text[i] == '\n';
    return nLine;
}

const char kZeroByte[] =
    "a zero byte, which no text holds (not a text file? UTF-16 needs its byte order mark)";

std::wstring Utf16(const std::string& bytes, size_t nFrom, bool bBigEndian)
{
    std::wstring wide;
    wide.reserve((bytes.size() - nFrom) / 2);
    // The condition needs a whole pair, so a lone last byte would be dropped; the caller refuses
    // odd sizes beforehand. The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in
    // big-endian.
    for (size_t i = nFrom; i + 1 < bytes.size(); i += 2) {
        unsigned b0 = static_cast<unsigned char>(bytes[i]);
        unsigned b1 = static_cast<unsigned char>(bytes[i + 1]);
        wide += static_cast<wchar_t>(bBigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0));
    }
    return wide;
}

// Both callers have checked the bytes as UTF-8 already, hence no error flag here. The first
// conversion measures, the second fills the string.
std::wstring FromUtf8(const std::string& bytes, size_t nFrom)
{
    int nSize = static_cast<int>(bytes.size() - nFrom);
    // A file that is just a byte order mark ends here; the API would report a zero length as an
    // error.
    if (nSize == 0)
        return std::wstring();
    int nWide = MultiByteToWideChar(CP_UTF8, 0, bytes.data() + nFrom, nSize, nullptr, 0);
    std::wstring wide(static_cast<size_t>(nWide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data() + nFrom, nSize, &wide[0], nWide);
    return wide;
}

// The character at the position, as "U+XXXX", a surrogate pair as one.
std::string CodePoint(const std::wstring& text, size_t i)
{
    unsigned nCode = text[i];
    if (nCode >= 0xD800 && nCode < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
        nCode = 0x10000 + ((nCode - 0xD800) << 10) + (static_cast<unsigned>(text[i + 1]) - 0xDC00);
    char sz[16];
    std::snprintf(sz, sizeof sz, "U+%04X", nCode);
    return sz;
}

// One line in GBK; false when a character has no GBK form, with its
// position in nBad.
bool LineToGbk(const std::wstring& text, size_t nFrom, size_t nLength, std::string& gbk,
               size_t& nBad)
{
    if (nLength == 0)
        return true;
    const wchar_t* p = text.data() + nFrom;
    BOOL bDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS Windows may put a similar-looking character in place of one
    // that GBK lacks, and bDefault would stay FALSE. This call just measures and tests.
    int n = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, p, static_cast<int>(nLength), nullptr,
                                0, nullptr, &bDefault);
    if (n > 0 && !bDefault) {
        // The line is appended behind the ones that gbk already holds.
        size_t nAt = gbk.size();
        gbk.resize(nAt + static_cast<size_t>(n));
        WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, p, static_cast<int>(nLength), &gbk[nAt], n,
                            nullptr, nullptr);
        return true;
    }
    // Only on the way to an error: which character it is.
    for (size_t i = 0; i < nLength; ++i) {
        // A pair is tested as one character, so nBad points at its first half, from which
        // CodePoint can join the two.
        bool bPair = p[i] >= 0xD800 && p[i] < 0xDC00 && i + 1 < nLength;
        bDefault = FALSE;
        WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, p + i, bPair ? 2 : 1, nullptr, 0, nullptr,
                            &bDefault);
        if (bDefault) {
            // The index i counts within the line, while nBad counts within the whole text.
            nBad = nFrom + i;
            return false;
        }
        if (bPair)
            ++i;
    }
    // The line as a whole failed but no single character raised the flag, so the line's start is
    // named.
    nBad = nFrom;
    return false;
}

// When this returns false, gbk still holds the lines converted before the bad one, so a caller
// must go by the result.
bool WideToGbk(const std::wstring& text, std::string& gbk, std::string& problem)
{
    gbk.clear();
    // A UTF-16 unit takes at most two bytes in GBK, so the appends below need no further
    // allocation.
    gbk.reserve(text.size() * 2);
    size_t nFrom = 0;
    for (size_t nLine = 1; nFrom <= text.size(); ++nLine) {
        size_t nEnd = text.find(L'\n', nFrom);
        if (nEnd == std::wstring::npos)
            nEnd = text.size();
        size_t nBad = 0;
        if (!LineToGbk(text, nFrom, nEnd - nFrom, gbk, nBad)) {
            problem = Line(nLine) + "the character " + CodePoint(text, nBad) +
                      " has no GBK form (the host's texts are GBK)";
            return false;
        }
        // The line feed is put back just where the text had one: "a\n" comes out as "a\n" and "a"
        // as "a".
        if (nEnd < text.size())
            gbk += '\n';
        nFrom = nEnd + 1;
    }
    return true;
}

}   // namespace

const char* EncodingName(ScenarioEncoding encoding)
{
    switch (encoding) {
    case ScenarioEncoding::kGbk:
        return "GBK";
    case ScenarioEncoding::kUtf8:
        return "UTF-8";
    case ScenarioEncoding::kUtf8Bom:
        return "UTF-8 with a byte order mark";
    case ScenarioEncoding::kUtf16Le:
        return "UTF-16LE";
    case ScenarioEncoding::kUtf16Be:
        return "UTF-16BE";
    }
    return "?";
}

bool ScenarioTextAsGbk(const std::string& bytes, std::string& gbk, ScenarioEncoding& encoding,
                       std::string& problem)
{
    const auto Starts = [&bytes](const char* pszMark, size_t n) {
        // compare cuts the range at the end of the bytes, so a file shorter than the mark simply
        // does not match.
        return bytes.compare(0, n, pszMark, n) == 0;
    };
    if (Starts("\xEF\xBB\xBF", 3)) {
        encoding = ScenarioEncoding::kUtf8Bom;
        // The search and the conversion both start at 3, past the mark, which would otherwise turn
        // up as U+FEFF in the text.
        if (size_t nLine = FirstUndecodedLine(CP_UTF8, bytes, 3)) {
            problem = Line(nLine) + "not valid UTF-8, as the file's byte order mark says it is";
            return false;
        }
        return WideToGbk(FromUtf8(bytes, 3), gbk, problem);
    }
    if (Starts("\xFF\xFE", 2) || Starts("\xFE\xFF", 2)) {
        bool bBigEndian = bytes[0] == '\xFE';
        encoding = bBigEndian ? ScenarioEncoding::kUtf16Be : ScenarioEncoding::kUtf16Le;
        // The mark itself is two bytes long, so the parity of the whole file is that of its text.
        if (bytes.size() % 2) {
            problem = std::string("an odd number of bytes, which ") + EncodingName(encoding) +
                      " (as its byte order mark says) cannot have";
            return false;
        }
        std::wstring wide = Utf16(bytes, 2, bBigEndian);
        if (size_t nLine = LineOfZero(wide)) {
            problem = Line(nLine) + "a zero character, which no text holds";
            return false;
        }
        return WideToGbk(wide, gbk, problem);
    }
    // This has to come before the code page tests, since a zero byte decodes in both UTF-8 and
    // GBK. On this return encoding keeps the caller's value.
    if (size_t nLine = LineOfZero(bytes)) {
        problem = Line(nLine) + kZeroByte;
        return false;
    }
    // Pure ASCII reads the same in both encodings; without a high byte it goes on as GBK and needs
    // no conversion.
    if (HasHighByte(bytes) && Decodes(CP_UTF8, bytes.data(), bytes.size())) {
        encoding = ScenarioEncoding::kUtf8;
        return WideToGbk(FromUtf8(bytes, 0), gbk, problem);
    }
    encoding = ScenarioEncoding::kGbk;
    if (size_t nGbkLine = FirstUndecodedLine(kGbk, bytes, 0)) {
        // The file is meant in the encoding that reads further; where that
        // one stops is the line of the bad byte.
        size_t nUtf8Line = FirstUndecodedLine(CP_UTF8, bytes, 0);
        const char kWriteIt[] = " (write the file in GBK, UTF-8, or UTF-16 with a byte order mark)";
        if (nUtf8Line > nGbkLine)
            problem = Line(nUtf8Line) + "not valid UTF-8, which the lines before it are" + kWriteIt;
        else
            problem = Line(nGbkLine) + "neither GBK nor UTF-8" + kWriteIt;
        return false;
    }
    gbk = bytes;
    return true;
}
