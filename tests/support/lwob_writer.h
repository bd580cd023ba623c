// LwobWriter: builds LWOB object files byte by byte for the reader's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class LwobWriter {
public:
    // Starts "FORM" <length> <formType>; the length is patched by Bytes().
    explicit LwobWriter(const char* formType = "LWOB") { Id("FORM").U32(0).Id(formType); }

    LwobWriter& Id(const char* id) { return Raw(id, 4); }
    LwobWriter& U8(uint8_t v)
    {
        data_.push_back(v);
        return *this;
    }
    LwobWriter& U16(uint16_t v) { return U8(v >> 8).U8(v & 0xFF); }
    LwobWriter& U32(uint32_t v) { return U16(v >> 16).U16(v & 0xFFFF); }
    LwobWriter& Float(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return U32(bits);
    }
    LwobWriter& Vec(float x, float y, float z) { return Float(x).Float(y).Float(z); }
    // NUL-terminated, padded to an even length as IFF names are.
    LwobWriter& Str(const std::string& s)
    {
        Raw(s.c_str(), s.size() + 1);
        if ((s.size() + 1) % 2)
            U8(0);
        return *this;
    }
    LwobWriter& Raw(const void* bytes, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(bytes);
        data_.insert(data_.end(), b, b + n);
        return *this;
    }

    // A chunk with a 32-bit size, or (sub = true) a SURF sub-chunk with a 16-bit size,
    // closed by End(), which writes the size (or keeps a forced one).
    LwobWriter& Begin(const char* id, bool sub = false)
    {
        Id(id);
        open_.push_back({data_.size(), sub});
        return sub ? U16(0) : U32(0);
    }
    LwobWriter& End(int64_t forcedSize = -1)
    {
        const Open open = open_.back();
        open_.pop_back();
        const size_t headerEnd = open.at + (open.sub ? 2 : 4);
        const uint32_t size =
            forcedSize >= 0 ? static_cast<uint32_t>(forcedSize) : static_cast<uint32_t>(data_.size() - headerEnd);
        if (open.sub) {
            data_[open.at] = size >> 8;
            data_[open.at + 1] = size & 0xFF;
        } else {
            for (int i = 0; i < 4; ++i)
                data_[open.at + i] = (size >> (24 - 8 * i)) & 0xFF;
        }
        return *this;
    }

    // Convenience: a polygon of the given indices and surface word.
    LwobWriter& Polygon(std::initializer_list<uint16_t> indices, uint16_t surfaceWord)
    {
        U16(static_cast<uint16_t>(indices.size()));
        for (uint16_t i : indices)
            U16(i);
        return U16(surfaceWord);
    }

    std::vector<uint8_t> Bytes() const
    {
        std::vector<uint8_t> out = data_;
        const uint32_t length = static_cast<uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i)
            out[4 + i] = (length >> (24 - 8 * i)) & 0xFF;
        return out;
    }

private:
    struct Open {
        size_t at;
        bool sub;
    };
    std::vector<uint8_t> data_;
    std::vector<Open> open_;
};
