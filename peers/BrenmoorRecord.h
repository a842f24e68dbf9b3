// The field records of the upgrade tool stand-in: what reached its entry,
// one record per call, and what its tests send and get back in the same
// form. Each field is one line "name=<byte count>:<bytes>" holding the bytes
// exactly as they were (GBK texts, line breaks and zero bytes included);
// the line "end" closes a record:
//
//   arg1=8:halverin
//   arg8=4:-123
//   end
#pragma once

#include <string>
#include <utility>
#include <vector>

// Readers of the record read its file whole.
#include "base/FileBytes.h"

class FieldRecord {
public:
    // Names hold no "=" and no line break.
    void Add(const std::string& name, const std::string& bytes);
    void AddNumber(const std::string& name, long long nValue);
    // An address as eight hex digits.
    void AddAddress(const std::string& name, const void* p);

    bool Has(const std::string& name) const;
    // The bytes of the first field of that name; empty when there is none.
    std::string Get(const std::string& name) const;
    // The field read as a decimal number; nDefault when there is none or it
    // is not one.
    long long GetNumber(const std::string& name, long long nDefault = 0) const;

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }
    std::string Format() const;

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

// Every record of a text, in order; false when the text is not a sequence of
// whole, well-formed records.
bool ParseFieldRecords(const std::string& text, std::vector<FieldRecord>* pRecords);

// Appends the record to the file in one write, creating the file when it is
// missing; false when it cannot.
bool AppendFieldRecord(const std::string& path, const FieldRecord& record);
