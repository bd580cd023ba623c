// An LWS file image: read into descriptors, then assembled into a scene. Every object the
// scene names is pointed at one of the fixture objects beside the corpus (chosen by the
// name), so the input cannot make the build open arbitrary files and still builds real meshes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/mesh.h"
#include "engine/scene.h"
#include "lightwave/lws_reader.h"
#include "render/image_loader.h"

namespace {

const char* const kObjects[] = {"fuzz_objects\\square.lwo", "fuzz_objects\\textured.lwo", "fuzz_objects\\details.lwo",
                                "fuzz_objects\\missing.lwo"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    static QlnImageLoader* images = new QlnImageLoader;
    QlnLwsReader* reader = new QlnLwsReader;
    if (reader->ReadMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size), "fuzz\\scene.lws")) {
        for (QlnLwsObject* object : reader->Scene()->objects)
            object->fileName = kObjects[std::hash<std::string>{}(object->fileName) % 4];
        QlnScene* scene = new QlnScene;
        reader->BuildScene(scene, images);
        scene->Update(0);
        // A mesh and its morph hold each other; break the cycle so the scene goes.
        for (int32_t i = 0; i < scene->MeshCount(); ++i)
            scene->Mesh(i)->SetMorph(nullptr);
        scene->Release();
    }
    reader->Release();
    return 0;
}
