// The contract's fixed-layout records as the compiler lays them out: for
// each, its size and its members in declaration order, each with offsetof,
// sizeof and its type written as the reference page writes it ("char[96]",
// "RequestItem*", "int32_t").
#pragma once

#include <string>
#include <vector>

struct MemberLayout {
    std::string name;
    size_t nOffset;
    size_t nWidth;
    std::string type;
};

struct RecordLayout {
    std::string name;
    size_t nSize;
    std::vector<MemberLayout> members;
};

const std::vector<RecordLayout>& ContractLayouts();
// Null for a name that is none of them.
const RecordLayout* FindContractLayout(const std::string& name);
