// The SURF sub-chunks of QlnLwoReader: surface values and the texture blocks they open.
#include "lightwave/log.h"
#include "lightwave/lwo_reader.h"

namespace {

QlnColor ReadRgb(QlnByteCursor& cursor)
{
    QlnColor colour;
    colour.r = cursor.ReadByte();
    colour.g = cursor.ReadByte();
    colour.b = cursor.ReadByte();
    colour.a = 255;
    return colour;
}

QlnVector ReadVector(QlnByteCursor& cursor)
{
    QlnVector v;
    v.x = cursor.ReadFloat();
    v.y = cursor.ReadFloat();
    v.z = cursor.ReadFloat();
    return v;
}

struct LevelChunk {
    uint32_t id;
    float QlnLwoSurface::*level;
    const char* log;
};

const LevelChunk kLevels[] = {
    {QlnIffId("LUMI"), &QlnLwoSurface::luminosity, "[LWO]: Surface luminosity: %f"},
    {QlnIffId("DIFF"), &QlnLwoSurface::diffuse, "[LWO]: Surface diffuse: %f"},
    {QlnIffId("SPEC"), &QlnLwoSurface::specular, "[LWO]: Surface specular: %f"},
    {QlnIffId("REFL"), &QlnLwoSurface::reflection, "[LWO]: Surface reflection: %f"},
    {QlnIffId("TRAN"), &QlnLwoSurface::transparency, "[LWO]: Surface transparency: %f"},
    {QlnIffId("GLOS"), &QlnLwoSurface::glossiness, "[LWO]: Surface glossiness: %f"},
};

struct TextureChunk {
    uint32_t id;
    QlnRef<QlnLwoTexture> QlnLwoSurface::*slot;
    const char* log;
};

const TextureChunk kTextures[] = {
    {QlnIffId("CTEX"), &QlnLwoSurface::colourTexture, "[LWO]: Color texture: '%s'"},
    {QlnIffId("DTEX"), &QlnLwoSurface::diffuseTexture, "[LWO]: Diffuse texture: '%s'"},
    {QlnIffId("STEX"), &QlnLwoSurface::specularTexture, "[LWO]: Specular texture: '%s'"},
    {QlnIffId("RTEX"), &QlnLwoSurface::reflectionTexture, "[LWO]: Reflection texture: '%s'"},
    {QlnIffId("TTEX"), &QlnLwoSurface::transparencyTexture, "[LWO]: Transparency texture: '%s'"},
    {QlnIffId("BTEX"), &QlnLwoSurface::bumpTexture, "[LWO]: Bump texture: '%s'"},
};

bool IsImageChunk(uint32_t id)
{
    // TIMG, CIMG, DIMG, SIMG, RIMG, BIMG: whichever letter comes first, the image of the
    // current texture.
    if ((id & 0x00FFFFFF) != (QlnIffId("TIMG") & 0x00FFFFFF))
        return false;
    switch (id >> 24) {
    case 'T':
    case 'C':
    case 'D':
    case 'S':
    case 'R':
    case 'B': return true;
    default: return false;
    }
}

} // namespace

void QlnLwoReader::ReadSurfaceSubChunk(QlnLwoSurface& surface, uint32_t id, QlnLwoTexture*& current)
{
    for (const LevelChunk& level : kLevels) {
        if (level.id == id) {
            surface.*level.level = cursor_.ReadU16();
            QlnLightwaveLog(level.log, static_cast<double>(surface.*level.level));
            return;
        }
    }
    for (const TextureChunk& texture : kTextures) {
        if (texture.id == id) {
            char projection[QlnByteCursor::kStringCapacity];
            cursor_.PeekString(projection);
            current = new QlnLwoTexture(projection);
            (surface.*texture.slot).Set(current);
            current->Release();
            QlnLightwaveLog(texture.log, projection);
            return;
        }
    }
    if (id == QlnIffId("COLR")) {
        surface.colour = ReadRgb(cursor_);
        QlnLightwaveLog("[LWO]: Surface color r: %d g: %d b: %d", static_cast<int>(surface.colour.r),
                        static_cast<int>(surface.colour.g), static_cast<int>(surface.colour.b));
    } else if (id == QlnIffId("FLAG")) {
        surface.flags = cursor_.ReadU16();
        QlnLightwaveLog("[LWO]: Surface flag: %d", static_cast<int>(surface.flags));
    } else if (current) {
        ReadTextureSubChunk(*current, id);
    }
}

// Values of the texture opened by the latest xTEX sub-chunk; false for an identifier that
// is not a texture value.
bool QlnLwoReader::ReadTextureSubChunk(QlnLwoTexture& texture, uint32_t id)
{
    if (IsImageChunk(id)) {
        char image[QlnByteCursor::kStringCapacity];
        cursor_.PeekString(image);
        texture.SetImageName(image);
        QlnLightwaveLog("[LWO]: Texture filename: '%s'", image);
        return true;
    }
    switch (id) {
    case QlnIffId("TFLG"):
        texture.flags = cursor_.ReadU16();
        QlnLightwaveLog("[LWO]: Texture flag: %d", static_cast<int>(texture.flags));
        return true;
    case QlnIffId("TSIZ"):
        texture.size = ReadVector(cursor_);
        QlnLightwaveLog("[LWO]: Texture size: x: %f y: %f z: %f", static_cast<double>(texture.size.x),
                        static_cast<double>(texture.size.y), static_cast<double>(texture.size.z));
        return true;
    case QlnIffId("TCTR"): texture.centre = ReadVector(cursor_); return true;
    case QlnIffId("TFAL"): texture.falloff = ReadVector(cursor_); return true;
    case QlnIffId("TVEL"): texture.velocity = ReadVector(cursor_); return true;
    case QlnIffId("TCLR"): texture.colour = ReadRgb(cursor_); return true;
    case QlnIffId("TVAL"): texture.value = cursor_.ReadU16(); return true;
    case QlnIffId("TAMP"): texture.amplitude = cursor_.ReadFloat(); return true;
    case QlnIffId("TFRQ"): texture.frequencies = cursor_.ReadU16(); return true;
    case QlnIffId("TSP0"): texture.parameter[0] = cursor_.ReadFloat(); return true;
    case QlnIffId("TSP1"): texture.parameter[1] = cursor_.ReadFloat(); return true;
    case QlnIffId("TSP2"): texture.parameter[2] = cursor_.ReadFloat(); return true;
    default: return false;
    }
}
