#include "lwo_writer.h"

#include "file_io.h"

#include <cstring>

namespace datagen {

namespace {

constexpr size_t kMaxPoints = 65536;         // POLS indices are 16-bit
constexpr size_t kMaxPolygonPoints = 0xFFFF; // the vertex count is a 16-bit word
constexpr size_t kMaxSubChunk = 0xFFFF;      // SURF sub-chunk sizes are 16-bit

// Big-endian IFF bytes with chunks whose sizes are patched when they close.
class IffBuffer {
public:
    void Id(const char* id) { bytes_.insert(bytes_.end(), id, id + 4); }
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v >> 8));
        U8(static_cast<uint8_t>(v));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v >> 16));
        U16(static_cast<uint16_t>(v));
    }
    void Float(float f)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        U32(bits);
    }
    void Vec(const LwVec& v)
    {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    // The NUL-terminated name padded to an even length, as SRFS and the SURF strings are.
    void String(const std::string& s)
    {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        U8(0);
        if ((s.size() + 1) % 2 != 0)
            U8(0);
    }

    // Opens a chunk (32-bit size) or a SURF sub-chunk (16-bit size); returns where its size goes.
    size_t Open(const char* id, bool sub)
    {
        Id(id);
        const size_t at = bytes_.size();
        if (sub)
            U16(0);
        else
            U32(0);
        return at;
    }
    // Writes the size of the chunk opened at `at`; false when a sub-chunk outgrows 16 bits.
    bool Close(size_t at, bool sub)
    {
        const size_t size = bytes_.size() - at - (sub ? 2 : 4);
        if (sub) {
            if (size > kMaxSubChunk)
                return false;
            bytes_[at] = static_cast<uint8_t>(size >> 8);
            bytes_[at + 1] = static_cast<uint8_t>(size);
        } else {
            for (int i = 0; i < 4; ++i)
                bytes_[at + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
        }
        return true;
    }

    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

bool IsWritable(const LwoObject& object)
{
    if (object.Points().size() > kMaxPoints)
        return false;
    for (const LwoPolygon& polygon : object.Polygons()) {
        if (polygon.points.empty() || polygon.points.size() > kMaxPolygonPoints)
            return false;
        if (polygon.surface < 1 || polygon.surface > object.Surfaces().size())
            return false;
        for (uint16_t index : polygon.points)
            if (index >= object.Points().size())
                return false;
    }
    // Surface numbers above 0x7FFF would read back as negative (detail) surface words.
    return object.Surfaces().size() <= 0x7FFF;
}

void WritePoints(IffBuffer& out, const LwoObject& object)
{
    const size_t chunk = out.Open("PNTS", false);
    for (const LwVec& p : object.Points())
        out.Vec(p);
    out.Close(chunk, false);
}

void WriteSurfaceNames(IffBuffer& out, const LwoObject& object)
{
    const size_t chunk = out.Open("SRFS", false);
    for (const LwoSurface& surface : object.Surfaces())
        out.String(surface.name);
    out.Close(chunk, false);
}

void WritePolygons(IffBuffer& out, const LwoObject& object)
{
    const size_t chunk = out.Open("POLS", false);
    for (const LwoPolygon& polygon : object.Polygons()) {
        out.U16(static_cast<uint16_t>(polygon.points.size()));
        for (uint16_t index : polygon.points)
            out.U16(index);
        out.U16(polygon.surface);
    }
    out.Close(chunk, false);
}

bool WriteLevel(IffBuffer& out, const char* id, const std::optional<uint16_t>& level)
{
    if (!level)
        return true;
    const size_t sub = out.Open(id, true);
    out.U16(*level);
    return out.Close(sub, true);
}

bool WriteStringSub(IffBuffer& out, const char* id, const std::string& text)
{
    const size_t sub = out.Open(id, true);
    out.String(text);
    return out.Close(sub, true);
}

bool WriteVecSub(IffBuffer& out, const char* id, const LwVec& v)
{
    const size_t sub = out.Open(id, true);
    out.Vec(v);
    return out.Close(sub, true);
}

bool WriteTexture(IffBuffer& out, const LwoTexture& texture)
{
    if (texture.slot.size() != 4)
        return false;
    bool ok = WriteStringSub(out, texture.slot.c_str(), texture.projection);
    if (!texture.image.empty())
        ok = WriteStringSub(out, "TIMG", texture.image) && ok;
    const size_t flags = out.Open("TFLG", true);
    out.U16(texture.flags);
    ok = out.Close(flags, true) && ok;
    ok = WriteVecSub(out, "TSIZ", texture.size) && ok;
    return WriteVecSub(out, "TCTR", texture.centre) && ok;
}

bool WriteSurface(IffBuffer& out, const LwoSurface& surface)
{
    const size_t chunk = out.Open("SURF", false);
    out.String(surface.name);
    const size_t colour = out.Open("COLR", true);
    out.U8(surface.red);
    out.U8(surface.green);
    out.U8(surface.blue);
    out.U8(0);
    bool ok = out.Close(colour, true);
    const size_t flags = out.Open("FLAG", true);
    out.U16(surface.flags);
    ok = out.Close(flags, true) && ok;
    ok = WriteLevel(out, "LUMI", surface.luminosity) && ok;
    ok = WriteLevel(out, "DIFF", surface.diffuse) && ok;
    ok = WriteLevel(out, "SPEC", surface.specular) && ok;
    ok = WriteLevel(out, "REFL", surface.reflection) && ok;
    ok = WriteLevel(out, "TRAN", surface.transparency) && ok;
    ok = WriteLevel(out, "GLOS", surface.glossiness) && ok;
    for (const LwoTexture& texture : surface.textures)
        ok = WriteTexture(out, texture) && ok;
    out.Close(chunk, false);
    return ok;
}

} // namespace

uint16_t LwoObject::AddPoint(float x, float y, float z)
{
    points_.push_back({x, y, z});
    return static_cast<uint16_t>(points_.size() - 1);
}

uint16_t LwoObject::AddSurface(const LwoSurface& surface)
{
    surfaces_.push_back(surface);
    return static_cast<uint16_t>(surfaces_.size());
}

void LwoObject::AddPolygon(std::initializer_list<uint16_t> points, uint16_t surface)
{
    polygons_.push_back({std::vector<uint16_t>(points), surface});
}

void LwoObject::AddPolygon(const std::vector<uint16_t>& points, uint16_t surface)
{
    polygons_.push_back({points, surface});
}

std::vector<uint8_t> EncodeLwo(const LwoObject& object)
{
    if (!IsWritable(object))
        return {};
    IffBuffer out;
    const size_t form = out.Open("FORM", false);
    out.Id("LWOB");
    WritePoints(out, object);
    WriteSurfaceNames(out, object);
    WritePolygons(out, object);
    bool ok = true;
    for (const LwoSurface& surface : object.Surfaces())
        ok = WriteSurface(out, surface) && ok;
    out.Close(form, false);
    return ok ? std::move(out.Bytes()) : std::vector<uint8_t>{};
}

bool WriteLwo(const std::string& path, const LwoObject& object)
{
    const std::vector<uint8_t> bytes = EncodeLwo(object);
    return !bytes.empty() && WriteFileBytes(path, bytes);
}

} // namespace datagen
