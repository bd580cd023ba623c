#include "parts/logo_1.h"

#include "overlay/overlay_toolkit.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"

namespace {

constexpr float kGrowthPerUnit = 0.3f;
constexpr float kVerticalShare = 0.75f; // keeps the 4 : 3 proportion of the growth

struct Logo1 {
    float partTime = 0;
    QlnImage* logoImage = nullptr; // its loader's
};

// Made afresh by each load; kept to the end of the process.
Logo1* state = new Logo1();

} // namespace

Logo1Rectangle Logo1RectangleAt(float partTime)
{
    const float g = kGrowthPerUnit * partTime;
    return {-g, 50 - kVerticalShare * g, kQlnTargetWidth + g, 450 + kVerticalShare * g};
}

bool Logo1Load(QlnImageLoader& loader)
{
    delete state;
    state = new Logo1();
    state->logoImage = loader.Load("data\\logo_1.jpg");
    if (state->logoImage == nullptr)
        return false;
    // Not drawn here; the 3D scene part finds it in the loader's cache.
    return loader.Load("data\\3dscene_smoke.jpg") != nullptr;
}

void Logo1Reset() { state->partTime = 0; }

bool Logo1Render(float dt)
{
    const float t = state->partTime;
    const QlnColor black{0, 0, 0, 1};
    QlnDevice::Current()->Clear(kClearTarget | kClearDepth, &black);
    const Logo1Rectangle r = Logo1RectangleAt(t);
    state->logoImage->DrawQuad(r.x1, r.y1, r.x2, r.y2, 0, 0, 1, 1, nullptr, kQuadBilinear);
    DrawScanLinesAlternate(dt);
    state->partTime = t + dt;
    return true;
}
