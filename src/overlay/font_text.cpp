#include "overlay/font_text.h"

#include "engine/surface.h"
#include "engine/texture.h"
#include "overlay/glyph_table.h"
#include "overlay/overlay_state.h"
#include "render/device.h"
#include "render/image_loader.h"

namespace {

constexpr int32_t kFontSurfaceFlags = kQlnSurfaceDoubleSided | kQlnSurfaceAdditive | kQlnSurfaceColorTexture;
constexpr float kGlyphQuadWidth = 24.0f;
constexpr float kGlyphQuadHeight = 16.0f;
constexpr float kSpaceWidth = 12.0f;

void SetFontSurface(QlnSurface* surface)
{
    QlnSurface*& fontSurface = Overlay().fontSurface;
    if (fontSurface != nullptr)
        fontSurface->Release();
    fontSurface = surface;
}

// The field of view of 4 radians has a negative cotangent: x and y both come out mirrored.
void SetTextTransforms(QlnDevice& device, const QlnVector& position)
{
    device.SetProjection(0.01f, 256.0f, 4.0f, 0.65f);
    QlnMatrix world;
    SetIdentity(world);
    world[12] = position.x;
    world[13] = position.y;
    world[14] = position.z;
    device.SetWorldMatrix(world);
    QlnMatrix view;
    LookAtRoll(view, {0, 0, -32}, {0, 0, 0}, 0, {0, 1, 0});
    device.SetViewMatrix(view);
}

LitVertex GlyphCorner(float x, float y, float u, float v, uint32_t colour)
{
    LitVertex corner;
    corner.x = x;
    corner.y = y;
    corner.nz = -1;
    corner.color = colour;
    corner.u = u;
    corner.v = v;
    return corner;
}

// A quad of the whole cell height, laid from the pen toward -x.
void DrawGlyph(QlnDevice& device, const QlnGlyph& glyph, float pen, uint32_t colour)
{
    const float right = glyph.u + glyph.width / 256.0f;
    const float bottom = glyph.v + kGlyphHeightV;
    const LitVertex fan[4] = {
        GlyphCorner(pen, 0, glyph.u, glyph.v, colour),
        GlyphCorner(pen - kGlyphQuadWidth, 0, right, glyph.v, colour),
        GlyphCorner(pen - kGlyphQuadWidth, kGlyphQuadHeight, right, bottom, colour),
        GlyphCorner(pen, kGlyphQuadHeight, glyph.u, bottom, colour),
    };
    device.DrawTriangleFan(fan, 4);
}

} // namespace

bool FontTextLoad(QlnImageLoader& loader)
{
    QlnImage* image = loader.Load("data\\font.jpg");
    if (image == nullptr)
        return false;
    FillGlyphTable();
    auto* texture = new QlnTexture("data\\font.jpg");
    texture->SetImage(image);
    auto* surface = new QlnSurface("font");
    surface->SetColorTexture(texture);
    texture->Release();
    surface->SetFlags(kFontSurfaceFlags);
    SetFontSurface(surface);
    return true;
}

QlnSurface* FontSurface() { return Overlay().fontSurface; }

float GlyphAdvance(unsigned char code, float spacing)
{
    const float width = code == ' ' ? kSpaceWidth : GlyphFor(code).width;
    return width + 2.0f - spacing;
}

// Spaces are counted twice over: once with their (empty) glyph's width, once as a space.
float TextPenStart(const char* text, bool centred, float spacing)
{
    if (!centred || text == nullptr)
        return 0.0f;
    float length = 0.0f;
    for (const char* c = text; *c != 0; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        length += GlyphFor(code).width + 2.0f - spacing;
        if (code == ' ')
            length += 14.0f - spacing;
    }
    return length * 0.5f;
}

void DrawText(const char* text, const QlnVector& position, const QlnColor& colour, bool centred, float spacing)
{
    QlnDevice* device = QlnDevice::Current();
    if (device == nullptr)
        return;
    device->PushState();
    device->BeginScene();
    // Without the font (its load failed or never ran) there is nothing to draw glyphs with.
    QlnSurface* fontSurface = Overlay().fontSurface;
    if (fontSurface == nullptr)
        text = nullptr;
    else
        fontSurface->Apply();
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    device->SetMode(RenderMode::Fog, kFogOff);
    SetTextTransforms(*device, position);
    const uint32_t packed = PackColor(colour);
    float pen = TextPenStart(text, centred, spacing);
    for (const char* c = text != nullptr ? text : ""; *c != 0; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        const QlnGlyph& glyph = GlyphFor(code);
        if (glyph.width > 0)
            DrawGlyph(*device, glyph, pen, packed);
        pen -= GlyphAdvance(code, spacing);
    }
    device->EndScene();
    device->PopState();
}
