#include "lightwave/byte_cursor.h"

#include <cstring>

bool QlnByteCursor::Take(uint32_t count)
{
    if (Remaining() < count) {
        position_ = size_;
        overrun_ = true;
        return false;
    }
    position_ += count;
    return true;
}

uint8_t QlnByteCursor::ReadByte()
{
    const uint32_t at = position_;
    return Take(1) ? data_[at] : 0;
}

uint16_t QlnByteCursor::ReadU16()
{
    const uint32_t at = position_;
    if (!Take(2))
        return 0;
    return static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]);
}

uint32_t QlnByteCursor::ReadU32()
{
    const uint32_t at = position_;
    if (!Take(4))
        return 0;
    return static_cast<uint32_t>(data_[at]) << 24 | static_cast<uint32_t>(data_[at + 1]) << 16
        | static_cast<uint32_t>(data_[at + 2]) << 8 | static_cast<uint32_t>(data_[at + 3]);
}

float QlnByteCursor::ReadFloat()
{
    const uint32_t bits = ReadU32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t QlnByteCursor::PeekString(char (&out)[kStringCapacity]) const
{
    const uint8_t* start = data_ + position_;
    const uint32_t available = Remaining();
    const void* terminator = available ? std::memchr(start, 0, available) : nullptr;
    const uint32_t length =
        terminator ? static_cast<uint32_t>(static_cast<const uint8_t*>(terminator) - start) : available;
    const uint32_t copied = length < kStringCapacity - 1 ? length : kStringCapacity - 1;
    if (copied)
        std::memcpy(out, start, copied);
    out[copied] = 0;
    return length;
}

uint32_t QlnByteCursor::ReadPaddedString(char (&out)[kStringCapacity])
{
    const uint32_t length = PeekString(out);
    const uint64_t step = (static_cast<uint64_t>(length) + 2) & ~uint64_t{1};
    Seek(position_ + step);
    return length;
}
