#include "engine/particle_system.h"

#include "engine/surface.h"
#include "render/device.h"

#include <new>

QlnParticleSystem::QlnParticleSystem(int32_t count) : QlnNode(kTypeName)
{
    SetIdentity(world_);
    if (count > 0) {
        particles_ = new (std::nothrow) QlnParticle[count];
        if (particles_)
            particleCount_ = count;
    }
}

QlnParticleSystem::~QlnParticleSystem()
{
    delete[] particles_;
    surface_.Set(nullptr);
}

void QlnParticleSystem::SetSurface(QlnSurface* surface) { surface_.Set(surface); }

void QlnParticleSystem::Transform(const QlnMatrix& parent)
{
    QlnMatrix local;
    ComposeLocal(local, QlnVector{1, 1, 1});
    MultiplyAffine(world_, local, parent);
    TransformChildren(world_);
}

void QlnParticleSystem::RenderAll()
{
    Render(0);
    Render(1);
}

bool QlnParticleSystem::BeginDraw(int32_t pass) const
{
    QlnDevice* device = QlnDevice::Current();
    if (pass == 1 || (flags_ & kQlnParticlesHidden) || !surface_ || !device)
        return false;
    device->PushState();
    device->SetMode(RenderMode::ZWrite, kZWriteOff);
    device->SetMode(RenderMode::Cull, kCullNone);
    device->SetMode(RenderMode::Lighting, kLightingOff);
    if (flags_ & kQlnParticlesNoFog)
        device->SetMode(RenderMode::Fog, kFogOff);
    surface_->Apply();
    return true;
}
