#include "parts/distort.h"

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "overlay/font_text.h"
#include "overlay/overlay_toolkit.h"
#include "overlay/star_flare.h"
#include "parts/distort_deform.h"
#include "parts/face_turn.h"
#include "parts/scene_file.h"
#include "render/device.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/target_size.h"
#include "render/trigonometry.h"

#include <cmath>
#include <vector>

namespace {

struct Distort {
    float partTime = 0;
    SceneRef gridScene;
    SceneRef objectScene;
    // The object's undeformed positions, x y z per vertex, as loaded.
    std::vector<float> basePositions;
    QlnImage* backImage = nullptr; // its loader's
    // Not reset: a restart keeps the last placement until the next one.
    distort::Phrases phrases;
};

// Made afresh by each load, which drops what the last one made; kept to the end of the process.
Distort* state = new Distort();

void SaveBasePositions(const QlnMesh* mesh)
{
    std::vector<float>& basePositions = state->basePositions;
    basePositions.resize(3 * static_cast<size_t>(mesh->VertexCount()));
    for (int32_t i = 0; i < mesh->VertexCount(); ++i) {
        basePositions[3 * i] = mesh->Vertex(i).x;
        basePositions[3 * i + 1] = mesh->Vertex(i).y;
        basePositions[3 * i + 2] = mesh->Vertex(i).z;
    }
}

void DropFaceCoordinates(QlnSurface* surface)
{
    if (surface != nullptr)
        surface->SetFlags(surface->Flags() & ~kQlnSurfaceFaceCoordinates);
}

// The object's face coordinates are not used: its look comes from its environment texture.
// Built with a scene, its surfaces sit in the scene's list, so they are reached through the faces.
void DropFaceCoordinates(QlnMesh* mesh)
{
    for (int32_t s = 0; s < mesh->SurfaceCount(); ++s)
        DropFaceCoordinates(mesh->Surface(s));
    for (int32_t f = 0; f < mesh->FaceCount(); ++f)
        DropFaceCoordinates(mesh->Face(f).surface);
}

bool ReadScenes(QlnImageLoader& loader)
{
    state->gridScene.Adopt(ReadPlayableScene("data\\distort_grid.lws", loader, 1));
    QlnScene* gridScene = state->gridScene.Get();
    if (gridScene == nullptr || gridScene->Mesh(0)->Morph() == nullptr)
        return false;
    gridScene->Camera(0)->SetZoom(1.7f);
    gridScene->Mesh(0)->SetRotationChannel(nullptr);
    gridScene->Camera(0)->SetAspect(0.65f);

    state->objectScene.Adopt(ReadPlayableScene("data\\distort_obj.lws", loader, 1));
    QlnScene* objectScene = state->objectScene.Get();
    if (objectScene == nullptr)
        return false;
    QlnMesh* object = objectScene->Mesh(0);
    object->SetRotationChannel(nullptr);
    objectScene->Camera(0)->SetAspect(0.65f);
    SaveBasePositions(object);
    DropFaceCoordinates(object);
    TurnFacesOver(gridScene->Mesh(0));
    TurnFacesOver(object);
    return true;
}

void AnimateGrid(float t)
{
    QlnMesh* grid = state->gridScene->Mesh(0);
    grid->Morph()->SetAmount(Sine(0.035f * t));
    const QlnVector turn = grid->Rotation();
    grid->SetRotation({turn.x, turn.y, 2 * Sine(0.01f * t)});
}

void TumbleObject(float delta)
{
    QlnMesh* object = state->objectScene->Mesh(0);
    const QlnVector turn = object->Rotation();
    object->SetRotation({turn.x + 0.011f * delta, turn.y - 0.008f * delta, turn.z + 0.0093f * delta});
}

void DrawBackground(float t)
{
    const float b = (Sine(0.02f * t) + 1) * 0.2f + 0.6f;
    const float w = (Cosine(0.025f * t) + 1) * 16;
    const QlnColor grey{b, b, b, 1};
    state->backImage->DrawQuad(-w, 0, kQlnTargetWidth + w, kQlnTargetHeight, 0, 0, 1, 1, &grey,
                               kQuadAdditive | kQuadBilinear);
}

void DrawPhrases(float t)
{
    for (int32_t i = 0; i < distort::kPhraseCount; ++i) {
        const float k = distort::PhraseBrightness(i, t);
        DrawText(distort::PhraseText(i), state->phrases.Position(i), {k, k, k, 1}, true, -1);
    }
}

void DeformObject(float t)
{
    const std::vector<float>& base = state->basePositions;
    distort::Deform(state->objectScene->Mesh(0), base.data(), static_cast<int32_t>(base.size() / 3), t);
}

} // namespace

namespace distort {

const Phrases& ShownPhrases() { return state->phrases; }
QlnScene* GridScene() { return state->gridScene.Get(); }
QlnScene* ObjectScene() { return state->objectScene.Get(); }

} // namespace distort

bool DistortLoad(QlnImageLoader& loader)
{
    delete state;
    state = new Distort();
    if (!ReadScenes(loader))
        return false;
    state->backImage = loader.Load("data\\distort_back.jpg");
    return state->backImage != nullptr;
}

void DistortReset() { state->partTime = 0; }

bool DistortRender(float delta)
{
    const float t = state->partTime;
    QlnDevice* device = QlnDevice::Current();
    const QlnColor black{0, 0, 0, 1};
    device->Clear(kClearTarget | kClearDepth, &black);

    AnimateGrid(t);
    state->gridScene->UpdateAndRender(t);
    device->ClearDepth();

    // The object's shape follows from the time alone and is only drawn.
    if (device->IsDrawing())
        DeformObject(t);
    TumbleObject(delta);
    state->objectScene->UpdateAndRender(t);

    DrawBackground(t);
    state->phrases.Advance(t, delta);
    DrawPhrases(t);
    DrawScanLinesUp(delta);
    if (0.005f * t < 1)
        DrawStarFlare(0.005f * t);
    state->partTime = t + delta;
    return true;
}
