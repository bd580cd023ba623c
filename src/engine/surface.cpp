#include "engine/surface.h"

#include "engine/texture.h"
#include "render/device.h"

QlnSurface::QlnSurface(const char* name) : QlnNamedObject(name) {}

QlnSurface::~QlnSurface() = default;

void QlnSurface::SetColorTexture(QlnTexture* texture) { colorTexture_.Set(texture); }

void QlnSurface::SetEnvironmentTexture(QlnTexture* texture) { environmentTexture_.Set(texture); }

void QlnSurface::Apply() const
{
    QlnDevice* device = QlnDevice::Current();
    if (!device)
        return;
    device->SetMaterial(ScaledColor(ambientColor_, ambientLevel_), ScaledColor(diffuseColor_, diffuseLevel_),
                        ScaledColor(emissiveColor_, emissiveLevel_), ScaledColor(specularColor_, specularLevel_), 0);
    device->SetMode(RenderMode::Cull, (flags_ & kQlnSurfaceDoubleSided) ? kCullNone : kCullCounterClockwise);
    if (flags_ & kQlnSurfaceAdditive)
        device->SetMode(RenderMode::Blend, kBlendAdditive);
    else if (flags_ & kQlnSurfaceAlphaBlend)
        device->SetMode(RenderMode::Blend, kBlendAlpha);
    else
        device->SetMode(RenderMode::Blend, kBlendOff);
    ApplyTexture();
}

// The colour texture uses the vertices' coordinates; the environment texture maps camera-space
// normals. A texture bit without its texture unbinds stage 0.
void QlnSurface::ApplyTexture() const
{
    QlnDevice* device = QlnDevice::Current();
    if ((flags_ & kQlnSurfaceColorTexture) && colorTexture_) {
        device->SetTexture(colorTexture_->Image(), 0);
        device->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapOff, 0);
    } else if (!(flags_ & kQlnSurfaceColorTexture) && (flags_ & kQlnSurfaceEnvironment) && environmentTexture_) {
        device->SetTexture(environmentTexture_->Image(), 0);
        device->SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapNormal, 0);
    } else {
        device->SetTexture(static_cast<const QlnImage*>(nullptr), 0);
    }
}
