#include "tests/notice/ImportedHeap.h"

#include <cstring>
#include <unordered_set>

namespace {

typedef void*(__cdecl* MallocFn)(size_t);
typedef void*(__cdecl* CallocFn)(size_t, size_t);
typedef void*(__cdecl* ReallocFn)(void*, size_t);
typedef void(__cdecl* FreeFn)(void*);

// One binary's heap at a time, reached from plain functions.
struct HeapState {
    MallocFn pfnMalloc = nullptr;
    CallocFn pfnCalloc = nullptr;
    ReallocFn pfnRealloc = nullptr;
    FreeFn pfnFree = nullptr;
    void** ppMalloc = nullptr;   // the import slots, to put back
    void** ppCalloc = nullptr;
    void** ppRealloc = nullptr;
    void** ppFree = nullptr;
    // Set up and deleted with each ImportedHeap, not with the static state, so nothing may take it
    // outside an object's life.
    CRITICAL_SECTION lock;
    std::unordered_set<void*>* pLive = nullptr;
    int nCountdown = 0;
    int nAllocations = 0;
    int nRefusals = 0;
};

HeapState& State()
{
    static HeapState state;
    return state;
}

// Held across the runtime call as well as the bookkeeping. Otherwise another thread could be
// handed a just freed address before the set of live blocks was brought up to date.
class StateLock {
public:
    StateLock() { EnterCriticalSection(&State().lock); }
    ~StateLock() { LeaveCriticalSection(&State().lock); }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;
};

// Counts an allocation; false when this one is to be refused.
bool Grant()
{
    HeapState& s = State();
    ++s.nAllocations;
    // With a countdown of 2, the first allocation lowers it to 1 and passes, the second lowers it
    // to 0 and is refused. At 0 it stays put, so later ones pass again.
    if (s.nCountdown > 0 && --s.nCountdown == 0) {
        ++s.nRefusals;
        return false;
    }
    return true;
}

void* Track(void* p)
{
    if (p)
        State().pLive->insert(p);
    return p;
}

void* __cdecl CountedMalloc(size_t n)
{
    StateLock lock;
    return Grant() ? Track(State().pfnMalloc(n)) : nullptr;
}

void* __cdecl CountedCalloc(size_t n, size_t size)
{
    StateLock lock;
    return Grant() ? Track(State().pfnCalloc(n, size)) : nullptr;
}

void* __cdecl CountedRealloc(void* p, size_t n)
{
    StateLock lock;
    HeapState& s = State();
    // In msvcrt a size of 0 frees the block and returns null, so this counts as a release and
    // cannot be refused.
    if (p && n == 0) {
        s.pLive->erase(p);
        return s.pfnRealloc(p, n);
    }
    if (!Grant())
        return nullptr;   // the old block stays as it was
    void* pNew = s.pfnRealloc(p, n);
    // A failed realloc leaves the old block valid, so it stays in the set. If the block kept its
    // address, it is erased here and inserted again by Track().
    if (pNew && p)
        s.pLive->erase(p);
    return Track(pNew);
}

void __cdecl CountedFree(void* p)
{
    StateLock lock;
    // A block from before the counters were installed is not in the set; erasing it does nothing,
    // and it is still freed.
    if (p)
        State().pLive->erase(p);
    State().pfnFree(p);
}

// The import slot of msvcrt's function in the binary, or null.
void** ImportSlot(HMODULE hModule, const char* pszFunction)
{
    auto* pBase = reinterpret_cast<BYTE*>(hModule);
    auto* pDos = reinterpret_cast<IMAGE_DOS_HEADER*>(pBase);
    auto* pNt = reinterpret_cast<IMAGE_NT_HEADERS*>(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!dir.VirtualAddress)
        return nullptr;
    for (auto* pDesc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(pBase + dir.VirtualAddress);
         pDesc->Name; ++pDesc) {
        if (lstrcmpiA(reinterpret_cast<const char*>(pBase + pDesc->Name), "msvcrt.dll") != 0)
            continue;
        auto* pNames = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->OriginalFirstThunk);
        auto* pSlots = reinterpret_cast<IMAGE_THUNK_DATA*>(pBase + pDesc->FirstThunk);
        for (; pNames->u1.AddressOfData; ++pNames, ++pSlots) {
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
                continue;
            auto* pName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(pBase + pNames->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(pName->Name), pszFunction) == 0)
                return reinterpret_cast<void**>(&pSlots->u1.Function);
        }
    }
    return nullptr;
}

void Exchange(void** ppSlot, void* pNew)
{
    DWORD dwOld = 0;
    // The import table may be read-only once the binary is loaded, so the page is opened for the
    // write and then given its old protection again.
    VirtualProtect(ppSlot, sizeof *ppSlot, PAGE_READWRITE, &dwOld);
    *ppSlot = pNew;
    VirtualProtect(ppSlot, sizeof *ppSlot, dwOld, &dwOld);
}

}   // namespace

ImportedHeap::ImportedHeap(HMODULE hModule)
{
    HeapState& s = State();
    InitializeCriticalSection(&s.lock);
    s.pLive = new std::unordered_set<void*>;
    s.nCountdown = s.nAllocations = s.nRefusals = 0;
    s.ppMalloc = ImportSlot(hModule, "malloc");
    s.ppCalloc = ImportSlot(hModule, "calloc");
    s.ppRealloc = ImportSlot(hModule, "realloc");
    s.ppFree = ImportSlot(hModule, "free");
    // All four or none: with only some replaced, blocks could come or go unseen and the live count
    // would be wrong.
    m_bInstalled = s.ppMalloc && s.ppCalloc && s.ppRealloc && s.ppFree;
    if (!m_bInstalled)
        return;
    // The slots hold the runtime's own functions: the counters pass on to them.
    s.pfnMalloc = reinterpret_cast<MallocFn>(*s.ppMalloc);
    s.pfnCalloc = reinterpret_cast<CallocFn>(*s.ppCalloc);
    s.pfnRealloc = reinterpret_cast<ReallocFn>(*s.ppRealloc);
    s.pfnFree = reinterpret_cast<FreeFn>(*s.ppFree);
    // The saved pointers must be in place before the first swap, as another thread may call
    // through a slot at once.
    Exchange(s.ppMalloc, reinterpret_cast<void*>(CountedMalloc));
    Exchange(s.ppCalloc, reinterpret_cast<void*>(CountedCalloc));
    Exchange(s.ppRealloc, reinterpret_cast<void*>(CountedRealloc));
    Exchange(s.ppFree, reinterpret_cast<void*>(CountedFree));
}

// The slots go back before the set and the lock are deleted, since the counters use both. The
// binary must still be loaded here, because its import table is written to.
ImportedHeap::~ImportedHeap()
{
    HeapState& s = State();
    if (m_bInstalled) {
        Exchange(s.ppMalloc, reinterpret_cast<void*>(s.pfnMalloc));
        Exchange(s.ppCalloc, reinterpret_cast<void*>(s.pfnCalloc));
        Exchange(s.ppRealloc, reinterpret_cast<void*>(s.pfnRealloc));
        Exchange(s.ppFree, reinterpret_cast<void*>(s.pfnFree));
    }
    delete s.pLive;
    s.pLive = nullptr;
    DeleteCriticalSection(&s.lock);
}

void ImportedHeap::RefuseAllocation(int n)
{
    StateLock lock;
    // Replaces a countdown still running; it does not add to it.
    State().nCountdown = n;
}

int ImportedHeap::Allocations() const
{
    StateLock lock;
    return State().nAllocations;
}

int ImportedHeap::Refusals() const
{
    StateLock lock;
    return State().nRefusals;
}

size_t ImportedHeap::LiveBlocks() const
{
    StateLock lock;
    return State().pLive->size();
}
