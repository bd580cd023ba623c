// TGA seeds of every image type and pixel depth the format has, whether the reader takes them or
// not, in the shapes painting programs write: image IDs, colour maps, either origin, alpha bits,
// run-length packets within rows and across them, and the version 2 footer.
#include <string>

#include "seeds/seed.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Tga {
    Tga(uint8_t type_, uint8_t depth_, uint16_t width_ = 12, uint16_t height_ = 5, uint8_t descriptor_ = 0)
        : type(type_), depth(depth_), width(width_), height(height_), descriptor(descriptor_)
    {}

    uint8_t type;
    uint8_t depth;
    uint16_t width;
    uint16_t height;
    uint8_t descriptor;     // bits 0-3 alpha bits, bit 4 right to left, bit 5 top first
    std::string id;         // the image ID field after the header
    uint16_t mapLength = 0; // colour map entries
    uint8_t mapDepth = 0;
    bool rowPackets = false; // run-length packets end at each row's end
    bool footer = false;
};

void Put16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

Bytes Header(const Tga& t)
{
    Bytes b;
    b.push_back(static_cast<uint8_t>(t.id.size()));
    b.push_back(t.mapLength ? 1 : 0);
    b.push_back(t.type);
    Put16(b, 0);
    Put16(b, t.mapLength);
    b.push_back(t.mapDepth);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, t.width);
    Put16(b, t.height);
    b.push_back(t.depth);
    b.push_back(t.descriptor);
    b.insert(b.end(), t.id.begin(), t.id.end());
    return b;
}

Bytes ColourMap(const Tga& t)
{
    Bytes map;
    const int bytes = (t.mapDepth + 7) / 8;
    for (int i = 0; i < t.mapLength; ++i)
        for (int c = 0; c < bytes; ++c)
            map.push_back(static_cast<uint8_t>(i * 40 + c * 70));
    return map;
}

// Stripes and flat areas, so that run-length coding makes both kinds of packet.
Bytes Pixel(const Tga& t, int x, int y)
{
    const int bytes = (t.depth + 7) / 8;
    const bool flat = y % 2 == 0 && x < 8;
    Bytes pixel;
    for (int c = 0; c < bytes; ++c)
        pixel.push_back(static_cast<uint8_t>(flat ? 0x40 + c : x * 20 + y * 30 + c * 50));
    if (t.mapLength)
        pixel[0] = static_cast<uint8_t>(pixel[0] % t.mapLength);
    return pixel;
}

void Packets(Bytes& out, const std::vector<Bytes>& pixels)
{
    size_t i = 0;
    while (i < pixels.size()) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i])
            ++run;
        if (run > 1) {
            out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            out.insert(out.end(), pixels[i].begin(), pixels[i].end());
            i += run;
            continue;
        }
        size_t raw = 1;
        while (i + raw < pixels.size() && raw < 128 && pixels[i + raw] != pixels[i + raw - 1])
            ++raw;
        out.push_back(static_cast<uint8_t>(raw - 1));
        for (size_t k = 0; k < raw; ++k)
            out.insert(out.end(), pixels[i + k].begin(), pixels[i + k].end());
        i += raw;
    }
}

Bytes Footer()
{
    static const char kSignature[] = "TRUEVISION-XFILE.";
    Bytes b(8, 0);
    b.insert(b.end(), kSignature, kSignature + sizeof kSignature);
    return b;
}

Bytes Encode(const Tga& t)
{
    Bytes b = Header(t);
    const Bytes map = ColourMap(t);
    b.insert(b.end(), map.begin(), map.end());
    const bool runLength = t.type >= 9 && t.type <= 11;
    std::vector<Bytes> row, all;
    for (int y = 0; y < t.height; ++y) {
        row.clear();
        for (int x = 0; x < t.width; ++x)
            row.push_back(Pixel(t, x, y));
        if (runLength && t.rowPackets)
            Packets(b, row);
        all.insert(all.end(), row.begin(), row.end());
    }
    if (runLength && !t.rowPackets)
        Packets(b, all);
    else if (!runLength && t.type != 0)
        for (const Bytes& pixel : all)
            b.insert(b.end(), pixel.begin(), pixel.end());
    if (t.footer) {
        const Bytes footer = Footer();
        b.insert(b.end(), footer.begin(), footer.end());
    }
    return b;
}

std::string Name(const Tga& t, const char* variant)
{
    return "type" + std::to_string(t.type) + "_" + std::to_string(t.depth) + variant + ".tga";
}

} // namespace

Seeds TgaSeeds()
{
    Seeds seeds;
    auto add = [&seeds](const Tga& t, const char* variant = "") { seeds.push_back({Name(t, variant), Encode(t)}); };
    for (uint8_t type : {2, 10})
        for (uint8_t depth : {15, 16, 24, 32})
            add({type, depth, 12, 5, static_cast<uint8_t>(depth == 32 ? 8 : depth == 16 ? 1 : 0)});
    for (uint8_t type : {3, 11}) {
        add({type, 8});
        add({type, 16, 12, 5, 8});
    }
    for (uint8_t type : {1, 9})
        for (uint8_t mapDepth : {15, 24, 32}) {
            Tga mapped{type, 8};
            mapped.mapLength = 16;
            mapped.mapDepth = mapDepth;
            add(mapped, mapDepth == 15 ? "_map15" : mapDepth == 24 ? "_map24" : "_map32");
        }
    add({0, 0});
    add({32, 8});
    add({33, 8});
    Tga topFirst{10, 24};
    topFirst.descriptor = 0x20;
    add(topFirst, "_top_first");
    Tga rightToLeft{10, 24};
    rightToLeft.descriptor = 0x10;
    add(rightToLeft, "_right_to_left");
    Tga withId{10, 24};
    withId.id = "Kelvara seed picture";
    add(withId, "_image_id");
    Tga unusedMap{10, 24};
    unusedMap.id = "id";
    unusedMap.mapLength = 4;
    unusedMap.mapDepth = 24;
    add(unusedMap, "_unused_map");
    Tga rows{10, 24};
    rows.rowPackets = true;
    add(rows, "_row_packets");
    Tga footer{10, 32, 12, 5, 8};
    footer.footer = true;
    footer.rowPackets = true;
    add(footer, "_footer");
    Tga single{10, 24, 1, 1};
    add(single, "_1x1");
    Tga line{10, 24, 300, 1};
    add(line, "_long_row");
    Tga column{10, 24, 1, 90};
    add(column, "_tall");
    Bytes truncated = Encode({10, 24});
    truncated.resize(truncated.size() - 5);
    seeds.push_back({"type10_24_truncated.tga", truncated});
    seeds.push_back({"header_only.tga", Header({10, 24})});
    return seeds;
}
