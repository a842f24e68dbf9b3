// The shared mapping as a test sees it, while another keeps it in existence
// (the service that created it at start).
#pragma once

#include <cstdint>

#include "base/KernelHandles.h"
#include "contract/ServiceMessage.h"

class MappedMessage {
public:
    // Opens the existing mapping for writing; false when there is none.
    bool Open();

    uint8_t* Bytes() const { return static_cast<uint8_t*>(m_view.Get()); }
    ServiceMessage Read() const;
    void Fill(uint8_t b) const;
    bool AllBytesAre(uint8_t b) const;

private:
    ScopedHandle m_mapping;
    ScopedView m_view;
};
