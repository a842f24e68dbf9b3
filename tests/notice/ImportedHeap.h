// The C heap of one loaded binary as its imports reach it. While an object
// lives, the binary's imported malloc, calloc, realloc and free go through
// counters that know every block handed out since, and the n-th allocation
// can be refused: the binary's operator new then throws std::bad_alloc from
// inside that binary, as it would when memory runs out. Other binaries,
// the test's own code included, keep the plain heap. One at a time.
#pragma once

#include <windows.h>

#include <cstddef>

class ImportedHeap {
public:
    explicit ImportedHeap(HMODULE hModule);
    ~ImportedHeap();
    ImportedHeap(const ImportedHeap&) = delete;
    ImportedHeap& operator=(const ImportedHeap&) = delete;

    // False when the binary does not import all four from the C runtime.
    bool Installed() const { return m_bInstalled; }

    // The n-th allocation from now is refused (1: the next one); 0: none.
    void RefuseAllocation(int n);
    // Allocations asked for and refused since the object was made.
    int Allocations() const;
    int Refusals() const;
    // Blocks handed out since the object was made and not given back.
    size_t LiveBlocks() const;

private:
    bool m_bInstalled = false;
};
