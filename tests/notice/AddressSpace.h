// Takes every free range of the process's address space for as long as it
// lives, so that nothing more can be mapped into it.
#pragma once

#include <cstddef>
#include <vector>

class AddressSpaceFiller {
public:
    AddressSpaceFiller();
    ~AddressSpaceFiller();
    AddressSpaceFiller(const AddressSpaceFiller&) = delete;
    AddressSpaceFiller& operator=(const AddressSpaceFiller&) = delete;

    size_t ReservedBytes() const { return m_nBytes; }

private:
    std::vector<void*> m_reserved;
    std::vector<void*> m_views;
    size_t m_nBytes = 0;
};
