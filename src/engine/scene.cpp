#include "engine/scene.h"

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/particle_system.h"
#include "engine/surface.h"
#include "render/device.h"

QlnScene::QlnScene() = default;
QlnScene::~QlnScene() = default;

bool QlnScene::AddSurface(QlnSurface* surface) { return surfaces_.Append(surface); }

QlnSurface* QlnScene::FindSurface(const char* name) const { return QlnFindByName(surfaces_, name); }

bool QlnScene::AddRoot(QlnNode* node) { return roots_.Append(node); }

// A node whose typed append succeeded but whose all-nodes append failed is still reported as
// added; it is then neither animated nor drawn.
bool QlnScene::AddMesh(QlnMesh* mesh)
{
    if (!meshes_.Append(mesh))
        return false;
    nodes_.Append(mesh);
    return true;
}

bool QlnScene::AddCamera(QlnCamera* camera)
{
    if (!cameras_.Append(camera))
        return false;
    nodes_.Append(camera);
    return true;
}

bool QlnScene::AddHelper(QlnHelper* helper)
{
    if (!helpers_.Append(helper))
        return false;
    nodes_.Append(helper);
    return true;
}

bool QlnScene::AddLight(QlnLight* light)
{
    if (!light)
        return false;
    light->SetDeviceLightIndex(lights_.Count());
    if (!lights_.Append(light))
        return false;
    nodes_.Append(light);
    return true;
}

bool QlnScene::AddParticleSystem(QlnParticleSystem* system)
{
    if (!particleSystems_.Append(system))
        return false;
    nodes_.Append(system);
    return true;
}

void QlnScene::SetFog(QlnFog* fog) { fog_.Set(fog); }

// Every channel is evaluated before any matrix is composed, so children see their parents'
// positions of this frame.
void QlnScene::Update(float time)
{
    for (QlnNode* node : nodes_)
        node->Animate(time);
    QlnMatrix identity;
    SetIdentity(identity);
    for (QlnNode* root : roots_)
        root->Transform(identity);
    if (fog_)
        fog_->Animate(time);
}

void QlnScene::ApplyLighting() const
{
    QlnDevice* device = QlnDevice::Current();
    if (!(flags_ & kQlnSceneLighting)) {
        device->SetMode(RenderMode::Lighting, kLightingOff);
        return;
    }
    device->SetMode(RenderMode::Lighting, kLightingOn);
    device->SetAmbient(QlnColor{0, 0, 0, 1});
    for (QlnLight* light : lights_)
        light->Apply();
}

// Particle systems are in the all-nodes list too, so they are drawn in the first pass and once
// more after the second.
void QlnScene::Render()
{
    QlnDevice* device = QlnDevice::Current();
    if (!device)
        return;
    device->PushState();
    device->BeginScene();
    device->SetMode(RenderMode::ZBuffer, (flags_ & kQlnSceneZBuffer) ? kZBufferOn : kZBufferOff);
    ApplyLighting();
    if (fog_)
        fog_->Apply();
    else
        device->SetMode(RenderMode::Fog, kFogOff);
    if (activeCamera_ >= 0 && activeCamera_ < cameras_.Count())
        cameras_.At(activeCamera_)->Apply();
    if (preRender_) {
        device->PushState();
        preRender_(this);
        device->PopState();
    }
    for (QlnNode* node : nodes_)
        node->Render(0);
    for (QlnNode* node : nodes_)
        node->Render(1);
    for (QlnParticleSystem* system : particleSystems_)
        system->Render(0);
    if (postRender_)
        postRender_(this);
    device->EndScene();
    device->PopState();
}

void QlnScene::UpdateAndRender(float time)
{
    Update(time);
    Render();
}
