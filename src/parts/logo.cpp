#include "parts/logo.h"

#include "overlay/overlay_toolkit.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"

namespace {

constexpr float kFadePerUnit = 0.003f; // about 333 units, 6.7 seconds

struct Logo {
    float partTime = 0;
    QlnImage* logoImage = nullptr; // its loader's
};

// Made afresh by each load; kept to the end of the process.
Logo* state = new Logo();

} // namespace

bool LogoLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Logo();
    state->logoImage = loader.Load("data\\logo.jpg");
    return state->logoImage != nullptr;
}

void LogoReset() { state->partTime = 0; }

bool LogoRender(float dt)
{
    const float t = state->partTime;
    const QlnColor black{0, 0, 0, 1};
    QlnDevice::Current()->Clear(kClearTarget | kClearDepth, &black);
    state->logoImage->DrawQuad(0, 0, kQlnTargetWidth, kQlnTargetHeight, 0, 0, 1, 1, nullptr, kQuadBilinear);
    DrawFade(kFadePerUnit * t);
    state->partTime = t + dt;
    return !LogoFadedOut(t);
}

bool LogoFadedOut(float partTime) { return kFadePerUnit * partTime >= 1.0f; }
