/*
 * Makes a texture on the current device and draws it as a screen-space quad under temporary render
 * state. Create and DrawQuad look the device up on each call: without one, Create fails and
 * DrawQuad does nothing.
 */
#include "render/image.h"

#include "platform/console.h"
#include "render/device.h"

namespace {

QlnConsole* LogSink()
{
    QlnDevice* device = QlnDevice::Current();
    return device ? device->Console() : nullptr;
}

// The four corners in fan order, each with depth 0, reciprocal w 1 and the packed colour.
void BuildQuad(QlnScreenVertex (&quad)[4], float x1, float y1, float x2, float y2, float tu1, float tv1, float tu2,
               float tv2, uint32_t colour)
{
    // Rows are x, y, u, v. For (0, 0)-(640, 480) the order is (0, 0), (640, 0), (640, 480), (0,
    // 480), so the fan's triangles 0-1-2 and 0-2-3 cover the rectangle.
    const float corners[4][4] = {{x1, y1, tu1, tv1}, {x2, y1, tu2, tv1}, {x2, y2, tu2, tv2}, {x1, y2, tu1, tv2}};
    for (int i = 0; i < 4; ++i) {
        quad[i] = QlnScreenVertex{};
        quad[i].x = corners[i][0];
        quad[i].y = corners[i][1];
        quad[i].u = corners[i][2];
        quad[i].v = corners[i][3];
        quad[i].color = colour;
    }
}

} // namespace

QlnImage::~QlnImage()
{
    if (texture_)
        texture_->Release();
}

bool QlnImage::Create(int32_t width, int32_t height)
{
    QlnConsole* console = LogSink();
    if (console)
        console->Print("[QlnImage]: Creating image, Width: %d, Height: %d", width, height);
    QlnDevice* device = QlnDevice::Current();
    // Passed as variables rather than the parameters, so that the size and format stored below are
    // those left after CreateTexture.
    int32_t madeWidth = width, madeHeight = height;
    QlnPixelFormat format = QlnPixelFormat::Rgb888;
    QlnTextureSurface* texture = device ? device->CreateTexture(madeWidth, madeHeight, format) : nullptr;
    if (!texture) {
        if (console)
            console->Print("[QlnImage]: Unable to create image...");
        return false;
    }
    if (console)
        console->Print("[QlnImage]: Image created ok...");
    // The old texture goes only once the new one exists, so a failed Create leaves the image as it
    // was.
    if (texture_)
        texture_->Release();
    texture_ = texture;
    format_ = format;
    width_ = madeWidth;
    height_ = madeHeight;
    return true;
}

void QlnImage::DrawQuad(float x1, float y1, float x2, float y2, float tu1, float tv1, float tu2, float tv2,
                        const QlnColor* colour, int32_t flags) const
{
    QlnDevice* device = QlnDevice::Current();
    if (!device)
        return;
    static const QlnColor kWhite{1, 1, 1, 1};
    const uint32_t packed = PackColor(colour ? *colour : kWhite);

    // Has to come before the first mode change, so that PopState can bring back the caller's
    // modes.
    device->PushState();
    device->BeginScene();
    device->SetTexture(texture_, 0);
    device->SetMode(RenderMode::Blend, (flags & kQuadAdditive) ? kBlendAdditive : kBlendOff);
    device->SetStageMode(StageMode::Filter, (flags & kQuadBilinear) ? kFilterBilinear : kFilterPoint, 0);
    // Set after the additive choice so that it wins: flags 5 (1 + 4) first select additive, then
    // end as alpha blending.
    if (flags & kQuadAlphaBlend)
        device->SetMode(RenderMode::Blend, kBlendAlphaOther);
    device->SetMode(RenderMode::ZBuffer, kZBufferOff);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    // Swapping x1 and x2 reverses the winding, and culling could then drop the quad.
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetMode(RenderMode::Clipping, kClippingOn);
    device->SetMode(RenderMode::Fog, kFogOff);

    QlnScreenVertex quad[4];
    BuildQuad(quad, x1, y1, x2, y2, tu1, tv1, tu2, tv2, packed);
    device->DrawScreenFan(quad, 4);

    device->EndScene();
    device->SetTexture(static_cast<QlnTextureSurface*>(nullptr), 0);
    device->PopState();
}
