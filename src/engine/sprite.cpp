#include "engine/sprite.h"

#include "render/device.h"

namespace {

LitVertex* SharedQuadBuffer()
{
    static LitVertex buffer[4];
    return buffer;
}

} // namespace

void QlnSprite::Render(int32_t pass)
{
    if (!BeginDraw(pass))
        return;
    QlnDevice* device = QlnDevice::Current();
    // The inverse view turns the quad's plane toward the camera; the node's position, taken as
    // world coordinates, replaces its translation.
    QlnMatrix world;
    Invert(world, device->GetViewMatrix());
    world[12] = Position().x;
    world[13] = Position().y;
    world[14] = Position().z;
    device->SetWorldMatrix(world);

    const float s = size_;
    const uint32_t colour = PackColor(colour_);
    const float corners[4][4] = {{-s, -s, 0, 0}, {s, -s, 1, 0}, {s, s, 1, 1}, {-s, s, 0, 1}};
    LitVertex* quad = SharedQuadBuffer();
    for (int i = 0; i < 4; ++i) {
        quad[i] = LitVertex{};
        quad[i].x = corners[i][0];
        quad[i].y = corners[i][1];
        quad[i].nz = -1;
        quad[i].color = colour;
        quad[i].u = corners[i][2];
        quad[i].v = corners[i][3];
    }
    device->DrawTriangleFan(quad, 4);
    device->PopState();
}
