/*
 * Views the shared ServiceMessage as raw bytes to copy, fill or compare; Open must have succeeded
 * first, as the other methods use the view unchecked.
 */
#include "tests/notice/MappedMessage.h"

#include <cstring>

bool MappedMessage::Open()
{
    m_mapping.Reset(OpenFileMappingA(FILE_MAP_WRITE, FALSE, kUpgradeServiceMappingName));
    // A new object's view stays empty if either step fails, so testing it covers both.
    if (m_mapping)
        m_view.Reset(MapViewOfFile(m_mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof(ServiceMessage)));
    return static_cast<bool>(m_view);
}

ServiceMessage MappedMessage::Read() const
{
    ServiceMessage message;
    std::memcpy(&message, Bytes(), sizeof message);
    return message;
}

void MappedMessage::Fill(uint8_t b) const
{
    std::memset(Bytes(), b, sizeof(ServiceMessage));
}

bool MappedMessage::AllBytesAre(uint8_t b) const
{
    for (size_t i = 0; i < sizeof(ServiceMessage); ++i)
        if (Bytes()[i] != b)
            return false;
    return true;
}
