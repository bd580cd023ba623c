// QlnIffChunk: the header of one IFF chunk or sub-chunk while it is parsed.
#pragma once

#include <cstdint>

struct QlnIffChunk {
    uint32_t id = 0;
    uint32_t size = 0;
    // Read position just behind the header.
    uint32_t dataStart = 0;

    // The end the file claims; may lie beyond the buffer, so it is 64-bit.
    uint64_t End() const { return static_cast<uint64_t>(dataStart) + size; }
};

// The four ASCII letters of an identifier read big-endian: "PNTS" is 0x504E5453.
constexpr uint32_t QlnIffId(const char (&text)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24
        | static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16
        | static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8
        | static_cast<uint32_t>(static_cast<uint8_t>(text[3]));
}
