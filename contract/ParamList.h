// The parameter list of a module-bus call. The handle and its block cross
// from module to module, so both layouts are fixed for every module.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// One block of global memory: this header, then nCapacity slots of 1024
// bytes, slot i at offset 8 + 1024 * i holding a null-terminated text.
struct ParamBlock {
    int32_t nCapacity;
    int32_t nCount;

    static constexpr int kSlotSize = 1024;
    static constexpr int kMaxText = kSlotSize - 1;

    char* Slot(int i) { return reinterpret_cast<char*>(this + 1) + kSlotSize * i; }
    static DWORD BytesFor(int nSlots)
    {
        return static_cast<DWORD>(sizeof(ParamBlock)) + static_cast<DWORD>(kSlotSize) * nSlots;
    }
};

static_assert(offsetof(ParamBlock, nCapacity) == 0, "ParamBlock layout");
static_assert(offsetof(ParamBlock, nCount) == 4, "ParamBlock layout");
static_assert(sizeof(ParamBlock) == 8, "slots begin at offset 8");

class CParamList {
public:
    explicit CParamList(int nGrowBy);
    ~CParamList();

    void RemoveAll();
    BOOL AddString(const char* psz);
    BOOL AddLong(long nValue);
    const char* GetAt(int nIndex) const;
    // The same, but null also for a slot without a terminator: a block
    // from another module is read only within its slots.
    const char* GetTerminatedAt(int nIndex) const;
    int GetCount() const;

    static ParamBlock* AllocBlock(DWORD nBytes);
    static BOOL FreeBlock(ParamBlock* pBlock);

    ParamBlock* m_pBlock;   // null until the first text is added
    int32_t m_nGrowBy;      // slots added each time the block fills

private:
    CParamList(const CParamList&) = delete;
    CParamList& operator=(const CParamList&) = delete;
};

static_assert(offsetof(CParamList, m_pBlock) == 0, "CParamList layout");
static_assert(offsetof(CParamList, m_nGrowBy) == 4, "CParamList layout");
static_assert(sizeof(CParamList) == 8, "CParamList is an 8-byte handle");

// The growth step of every list that the module builds.
constexpr int kParamGrowBy = 10;
