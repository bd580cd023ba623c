#include "engine/fog.h"

#include "render/device.h"

void QlnFog::Animate(float time)
{
    QlnEvaluateScalar(startChannel_.Get(), time, start_);
    QlnEvaluateScalar(endChannel_.Get(), time, end_);
}

void QlnFog::Apply() const
{
    QlnDevice* device = QlnDevice::Current();
    if (!device)
        return;
    device->SetMode(RenderMode::Fog, kFogLinear);
    device->SetFogColor(colour_);
    device->SetFogStart(start_);
    device->SetFogEnd(end_);
}
