#include "parts/logo.h"

#include "overlay/overlay_toolkit.h"
#include "overlay/show_singletons.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"

namespace {

constexpr float kFadePerUnit = 0.003f;  // about 333 units, 6.7 seconds

float partTime = 0;
QlnImage* logoImage = nullptr;

} // namespace

bool LogoLoad()
{
    QlnImageLoader* loader = ShowImageLoader();
    logoImage = loader != nullptr ? loader->Load("data\\logo.jpg") : nullptr;
    return logoImage != nullptr;
}

void LogoReset() { partTime = 0; }

bool LogoRender()
{
    const QlnColor black{0, 0, 0, 1};
    QlnDevice::Current()->Clear(kClearTarget | kClearDepth, &black);
    logoImage->DrawQuad(0, 0, 640, 480, 0, 0, 1, 1, nullptr, kQuadBilinear);
    const float fade = kFadePerUnit * partTime;
    DrawFade(fade);
    partTime += ShowTimer()->Delta();
    return fade < 1.0f;
}
