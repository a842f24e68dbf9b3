#include "peers/BrenmoorRecord.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/KernelHandles.h"

namespace {

const char kEndLine[] = "end\n";

// Reads one field at pos; false at a malformed line.
bool ParseField(const std::string& text, size_t& pos, FieldRecord& record)
{
    size_t equals = text.find('=', pos);
    size_t lineEnd = text.find('\n', pos);
    // The "=" must lie on this line; otherwise a line without one would take its name and count
    // from the next.
    if (equals == std::string::npos || equals == pos ||
        (lineEnd != std::string::npos && lineEnd < equals))
        return false;
    size_t colon = text.find(':', equals);
    if (colon == std::string::npos || colon == equals + 1)
        return false;
    size_t nCount = 0;
    for (size_t i = equals + 1; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        nCount = nCount * 10 + static_cast<size_t>(text[i] - '0');
        // Tested after each digit, so a long run of digits is refused before the count can wrap
        // round.
        if (nCount > text.size())
            return false;
    }
    // For "arg1=8:halverin" at position 0 the "=" is at 4 and the colon at 6, so the bytes fill 7
    // to 14, the line break must be at 15 and the next line starts at 16.
    size_t bytesAt = colon + 1;
    if (bytesAt + nCount >= text.size() || text[bytesAt + nCount] != '\n')
        return false;
    record.Add(text.substr(pos, equals - pos), text.substr(bytesAt, nCount));
    pos = bytesAt + nCount + 1;
    return true;
}

}   // namespace

void FieldRecord::Add(const std::string& name, const std::string& bytes)
{
    m_fields.emplace_back(name, bytes);
}

void FieldRecord::AddNumber(const std::string& name, long long nValue)
{
    Add(name, std::to_string(nValue));
}

void FieldRecord::AddAddress(const std::string& name, const void* p)
{
    char szText[16];
    // unsigned long has 32 bits on Windows, so a 64-bit address keeps only its low half.
    std::snprintf(szText, sizeof szText, "%08lX",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
    Add(name, szText);
}

bool FieldRecord::Has(const std::string& name) const
{
    for (const auto& field : m_fields) {
        if (field.first == name)
            return true;
    }
    return false;
}

std::string FieldRecord::Get(const std::string& name) const
{
    for (const auto& field : m_fields) {
        if (field.first == name)
            return field.second;
    }
    return std::string();
}

long long FieldRecord::GetNumber(const std::string& name, long long nDefault) const
{
    std::string text = Get(name);
    if (text.empty())
        return nDefault;
    char* pEnd = nullptr;
    long long nValue = std::strtoll(text.c_str(), &pEnd, 10);
    // The number must reach the end of the text: "-123" is read as -123, "12x" gives the default.
    return *pEnd == '\0' ? nValue : nDefault;
}

std::string FieldRecord::Format() const
{
    std::string text;
    for (const auto& field : m_fields)
        text += field.first + "=" + std::to_string(field.second.size()) + ":" + field.second + "\n";
    return text + kEndLine;
}

bool ParseFieldRecords(const std::string& text, std::vector<FieldRecord>* pRecords)
{
    pRecords->clear();
    FieldRecord record;
    size_t pos = 0;
    while (pos < text.size()) {
        // A field named "end" is not mistaken for the closing line, because "=" follows its name
        // and not a line break.
        if (text.compare(pos, sizeof kEndLine - 1, kEndLine) == 0) {
            pRecords->push_back(record);
            record = FieldRecord();
            pos += sizeof kEndLine - 1;
        } else if (!ParseField(text, pos, record)) {
            return false;
        }
    }
    // Fields still waiting here had no closing line. The complete records before them stay in the
    // list although the result is false; an empty text is true with no records.
    return record.Fields().empty();
}

bool AppendFieldRecord(const std::string& path, const FieldRecord& record)
{
    // With append access alone, Windows puts each write at the current end of the file, so another
    // writer's records are not overwritten.
    ScopedFile file(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return false;
    std::string text = record.Format();
    DWORD nWritten = 0;
    return WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &nWritten,
                     nullptr) &&
           nWritten == text.size();
}
