#include "parts/scene_file.h"

#include "engine/mesh.h"
#include "engine/scene.h"
#include "lightwave/lws_reader.h"

namespace {

void ReleaseScene(QlnScene* scene)
{
    if (scene == nullptr)
        return;
    for (int32_t m = 0; m < scene->MeshCount(); ++m)
        scene->Mesh(m)->SetMorph(nullptr);
    scene->Release();
}

} // namespace

bool ReadSceneFile(const char* path, QlnImageLoader& loader, QlnScene* scene)
{
    auto* reader = new QlnLwsReader();
    const bool built = reader->Read(path) && reader->BuildScene(scene, &loader);
    reader->Release();
    return built;
}

QlnScene* ReadPlayableScene(const char* path, QlnImageLoader& loader, int32_t meshesNeeded)
{
    auto* scene = new QlnScene();
    const bool built = ReadSceneFile(path, loader, scene);
    if (!built || scene->CameraCount() < 1 || scene->MeshCount() < meshesNeeded) {
        ReleaseScene(scene);
        return nullptr;
    }
    return scene;
}

void SceneRef::Adopt(QlnScene* scene)
{
    ReleaseScene(scene_);
    scene_ = scene;
}
