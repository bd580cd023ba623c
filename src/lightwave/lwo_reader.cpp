#include "lightwave/lwo_reader.h"

#include <cstring>
#include <string>
#include <vector>

#include "lightwave/log.h"
#include "platform/file.h"
#include "platform/load_failure.h"

namespace {

constexpr uint32_t kForm = QlnIffId("LWOB");
constexpr uint32_t kHeaderSize = 12;

// Says what the file is instead, as far as its first twelve bytes tell.
std::string NotLwobReason(const uint8_t* data, uint32_t size)
{
    if (size < kHeaderSize || std::memcmp(data, "FORM", 4) != 0)
        return "not a LightWave object (no IFF FORM header)";
    std::string type(reinterpret_cast<const char*>(data + 8), 4);
    for (char c : type)
        if (c < 0x20 || c > 0x7E)
            return "not a LightWave object (not an LWOB form)";
    if (type == "LWO2")
        return "LWO2 objects (LightWave 6 and later) are not supported: only LWOB";
    return "not an LWOB object (form type " + type + ")";
}

std::string IdText(uint32_t id)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>(id >> shift & 0xFF);
        text += c >= 0x20 && c <= 0x7E ? c : '?';
    }
    return text;
}

const char kReadAsFarAsItGoes[] = "; the object is read as far as it goes";

std::string ChunkRunsPastTheEnd(const QlnIffChunk& chunk, uint32_t fileSize)
{
    return "truncated: chunk '" + IdText(chunk.id) + "' at byte " + std::to_string(chunk.dataStart - 8) + " claims "
        + std::to_string(chunk.size) + " bytes, but the file ends at byte " + std::to_string(fileSize)
        + kReadAsFarAsItGoes;
}

std::string ChunkHeaderCut(uint32_t at, uint32_t fileSize)
{
    return "truncated: the chunk header at byte " + std::to_string(at) + " is cut off by the end of the file at byte "
        + std::to_string(fileSize) + kReadAsFarAsItGoes;
}

// The FORM length counts the bytes behind it; a file cut between two chunks shows only here.
std::string FormRunsPastTheEnd(const uint8_t* data, uint32_t size)
{
    if (std::memcmp(data, "FORM", 4) != 0)
        return {};
    const uint64_t length = uint64_t{data[4]} << 24 | uint64_t{data[5]} << 16 | uint64_t{data[6]} << 8 | data[7];
    if (8 + length <= size)
        return {};
    return "truncated: the FORM claims " + std::to_string(length) + " bytes, to byte " + std::to_string(8 + length)
        + ", but the file ends at byte " + std::to_string(size) + kReadAsFarAsItGoes;
}

} // namespace

bool QlnLwoReader::Read(const char* path)
{
    if (!path)
        return false;
    QlnLightwaveLog("[LWO]: Loading '%s'", path);
    std::vector<uint8_t> file;
    if (!QlnReadWholeFile(path, file)) {
        QlnLightwaveLog("[LWO]: Unable to open '%s'", path);
        return false;
    }
    return ReadMemory(file.data(), static_cast<uint32_t>(file.size()), path);
}

bool QlnLwoReader::ReadMemory(const uint8_t* data, uint32_t size, const char* name)
{
    if (!data || size == 0) {
        QlnLightwaveLog("[LWO]: Amigious error, quitting.");
        QlnRecordLoadFailure(name, "the file is empty");
        return false;
    }
    SetName(name);
    QlnLwoObject* object = new QlnLwoObject;
    object_.Set(object);
    object->Release();
    cursor_ = QlnByteCursor(data, size);
    truncation_.clear();
    const bool parsed = ParseForm();
    cursor_ = QlnByteCursor();
    if (!parsed) {
        QlnLightwaveLog("[LWO]: %s is not a valid lightwave object file.", name ? name : "");
        QlnRecordLoadFailure(name, NotLwobReason(data, size));
        return false;
    }
    if (truncation_.empty())
        truncation_ = FormRunsPastTheEnd(data, size);
    if (!truncation_.empty())
        QlnWarn(QlnSlashedName(name) + ": " + truncation_);
    QlnLightwaveLog("[LWO]: Importing done.");
    return true;
}

// The FORM identifier and length are not checked: only the form type decides.
bool QlnLwoReader::ParseForm()
{
    if (cursor_.Size() < kHeaderSize)
        return false;
    cursor_.Seek(8);
    if (cursor_.ReadU32() != kForm)
        return false;
    while (!cursor_.AtEnd()) {
        const uint32_t at = cursor_.Position();
        QlnIffChunk chunk;
        chunk.id = cursor_.ReadU32();
        chunk.size = cursor_.ReadU32();
        chunk.dataStart = cursor_.Position();
        if (cursor_.Overrun()) {
            truncation_ = ChunkHeaderCut(at, cursor_.Size());
            break;
        }
        if (chunk.End() > cursor_.Size() && truncation_.empty())
            truncation_ = ChunkRunsPastTheEnd(chunk, cursor_.Size());
        ParseChunk(chunk);
        // No pad byte is skipped after an odd size: the chunks met here are all even.
        cursor_.Seek(chunk.End());
    }
    return true;
}

void QlnLwoReader::ParseChunk(const QlnIffChunk& chunk)
{
    switch (chunk.id) {
    case QlnIffId("PNTS"): ReadPoints(chunk); break;
    case QlnIffId("POLS"): ReadPolygons(chunk); break;
    case QlnIffId("SRFS"): ReadSurfaceNames(chunk); break;
    case QlnIffId("SURF"): ReadSurface(chunk); break;
    case QlnIffId("CRVS"): ReadCurves(chunk); break;
    default: break;
    }
}

// The chunk's end as far as the buffer holds it, so loops over a chunk always terminate.
uint32_t QlnLwoReader::ChunkEnd(const QlnIffChunk& chunk) const
{
    const uint64_t end = chunk.End();
    return end < cursor_.Size() ? static_cast<uint32_t>(end) : cursor_.Size();
}

void QlnLwoReader::ReadPoints(const QlnIffChunk& chunk)
{
    QlnLightwaveLog("[LWO]: Chunk 'PNTS'");
    std::vector<QlnVector>& points = object_->points;
    // Only the points the buffer really holds: a size past the end must not size the list.
    const uint32_t count = (ChunkEnd(chunk) - chunk.dataStart) / 12;
    points.reserve(points.size() + count);
    for (uint32_t i = 0; i < count; ++i) {
        QlnVector point;
        point.x = cursor_.ReadFloat();
        point.y = cursor_.ReadFloat();
        point.z = cursor_.ReadFloat();
        points.push_back(point);
    }
    QlnLightwaveLog("[LWO]: Vertices: %d", static_cast<int>(points.size()));
}

// Reads count, indices and surface word; false when the polygon ran past the end of the
// file (it is then dropped).
bool QlnLwoReader::ReadPolygon(QlnLwoPolygon& polygon, bool& hasDetails)
{
    const uint16_t count = cursor_.ReadU16();
    if (count > cursor_.Remaining() / 2)
        return false;
    polygon.indices.resize(count);
    for (uint16_t i = 0; i < count; ++i)
        polygon.indices[i] = cursor_.ReadU16();
    const int16_t word = cursor_.ReadS16();
    polygon.surface = word < 0 ? -static_cast<int32_t>(word) : word;
    hasDetails = word < 0;
    return !cursor_.Overrun();
}

// A negative surface word announces detail polygons; they never have details of their own.
void QlnLwoReader::ReadDetails(QlnLwoPolygon& polygon)
{
    const uint16_t count = cursor_.ReadU16();
    for (uint16_t d = 0; d < count; ++d) {
        QlnLwoPolygon detail;
        bool ignored = false;
        if (!ReadPolygon(detail, ignored))
            return;
        polygon.details.push_back(std::move(detail));
    }
}

void QlnLwoReader::ReadPolygons(const QlnIffChunk& chunk)
{
    QlnLightwaveLog("[LWO]: Chunk 'POLS'");
    const uint32_t end = ChunkEnd(chunk);
    while (cursor_.Position() < end) {
        QlnLwoPolygon polygon;
        bool hasDetails = false;
        if (!ReadPolygon(polygon, hasDetails))
            break;
        object_->polygons.push_back(std::move(polygon));
        if (hasDetails)
            ReadDetails(object_->polygons.back());
    }
    QlnLightwaveLog("[LWO]: Polygons done.");
}

void QlnLwoReader::ReadSurfaceNames(const QlnIffChunk& chunk)
{
    QlnLightwaveLog("[LWO]: Chunk 'SRFS'");
    const uint32_t end = ChunkEnd(chunk);
    char name[QlnByteCursor::kStringCapacity];
    while (cursor_.Position() < end) {
        cursor_.ReadPaddedString(name);
        QlnLwoSurface* surface = new QlnLwoSurface(name);
        object_->surfaces.Append(surface);
        surface->Release();
        QlnLightwaveLog("[LWO]: Surface '%s'", name);
    }
    QlnLightwaveLog("[LWO]: Chunk done...");
}

void QlnLwoReader::ReadSurface(const QlnIffChunk& chunk)
{
    QlnLightwaveLog("[LWO]: Chunk 'SURF'");
    char name[QlnByteCursor::kStringCapacity];
    cursor_.ReadPaddedString(name);
    QlnLwoSurface* surface = QlnFindByName(object_->surfaces, name);
    if (!surface) {
        QlnLightwaveLog("[LWO]: Can't find surface '%s'", name);
        return;
    }
    QlnLightwaveLog("[LWO]: Reading surface '%s'", name);
    QlnLwoTexture* current = nullptr;
    const uint32_t end = ChunkEnd(chunk);
    while (cursor_.Position() < end) {
        QlnIffChunk sub;
        sub.id = cursor_.ReadU32();
        sub.size = cursor_.ReadU16();
        sub.dataStart = cursor_.Position();
        if (cursor_.Overrun())
            break;
        ReadSurfaceSubChunk(*surface, sub.id, current);
        cursor_.Seek(sub.End());
    }
    QlnLightwaveLog("[LWO]: Surface done...");
}

void QlnLwoReader::ReadCurves(const QlnIffChunk& chunk)
{
    QlnLightwaveLog("[LWO]: Chunk 'CRVS'");
    const uint32_t end = ChunkEnd(chunk);
    while (cursor_.Position() < end) {
        QlnLwoCurve curve;
        const uint16_t count = cursor_.ReadU16();
        if (count > cursor_.Remaining() / 2)
            break;
        curve.indices.resize(count);
        for (uint16_t i = 0; i < count; ++i)
            curve.indices[i] = cursor_.ReadU16();
        curve.surface = cursor_.ReadU16();
        curve.flags = cursor_.ReadU16();
        if (cursor_.Overrun())
            break;
        object_->curves.push_back(std::move(curve));
    }
    QlnLightwaveLog("[LWO]: Spline curve done.");
}
