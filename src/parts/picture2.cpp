#include "parts/picture2.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "overlay/font_text.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/star_flare.h"
#include "parts/picture2_greetings.h"
#include "parts/scene_file.h"
#include "render/device.h"
#include "render/trigonometry.h"

#include <cmath>

namespace {

struct Picture2 {
    float partTime = 0;
    SceneRef plateScene;
    SceneRef sphereScene;
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Picture2* state = new Picture2();

bool ReadScenes(QlnImageLoader& loader)
{
    state->plateScene.Adopt(ReadPlayableScene("data\\picture2_plate.lws", loader, 1));
    QlnScene* plateScene = state->plateScene.Get();
    if (plateScene == nullptr || plateScene->Mesh(0)->Morph() == nullptr)
        return false;
    state->sphereScene.Adopt(ReadPlayableScene("data\\picture2_sphere.lws", loader, 2));
    QlnScene* sphereScene = state->sphereScene.Get();
    if (sphereScene == nullptr)
        return false;
    sphereScene->Mesh(0)->SetRotationChannel(nullptr);
    sphereScene->Mesh(1)->SetRotationChannel(nullptr);
    sphereScene->Camera(0)->SetZoom(1.5f);
    sphereScene->Camera(0)->SetAspect(0.65f);
    return true;
}

void Turn(QlnMesh* mesh, float r0, float r1, float r2)
{
    const QlnVector turn = mesh->Rotation();
    mesh->SetRotation({turn.x + r0, turn.y + r1, turn.z + r2});
}

void TurnSpheres(float d)
{
    QlnScene* sphereScene = state->sphereScene.Get();
    Turn(sphereScene->Mesh(0), -0.007f * 1.3f * d, -0.0095f * 1.3f * d, -0.0091f * 1.3f * d);
    Turn(sphereScene->Mesh(1), 0.0099f * 1.5f * d, -0.0055f * 1.4f * d, 0.0071f * 1.3f * d);
}

void DrawGreeting(const picture2::GreetingLine& line, float brightness)
{
    DrawText(line.text, {line.x, line.y, line.z}, {brightness, brightness, brightness, 1}, true, 0);
}

void MorphPlate(float t)
{
    state->plateScene->Mesh(0)->Morph()->SetAmount(0.4f * (Cosine(0.07f * t) + 1) + 0.25f * (Cosine(0.053f * t) + 1));
}

} // namespace

namespace picture2 {

QlnScene* PlateScene() { return state->plateScene.Get(); }
QlnScene* SphereScene() { return state->sphereScene.Get(); }

} // namespace picture2

bool Picture2Load(QlnImageLoader& loader)
{
    delete state;
    state = new Picture2();
    return ReadScenes(loader);
}

void Picture2Reset() { state->partTime = 0; }

bool Picture2Render(float d)
{
    const float t = state->partTime;
    QlnDevice* device = QlnDevice::Current();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);

    TurnSpheres(d);
    state->sphereScene->UpdateAndRender(t);
    MorphPlate(t);
    state->plateScene->UpdateAndRender(t);

    DrawScanLinesAlternate(d);
    picture2::FlyGreetings(picture2::ShowGreetings(), t, d, DrawGreeting);
    if (0.005f * t < 1)
        DrawStarFlare(0.005f * t);
    state->partTime = t + d;
    return true;
}
