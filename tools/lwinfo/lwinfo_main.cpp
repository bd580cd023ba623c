// kelvara-lwinfo FILE: prints what the LWO or LWS reader parsed from a LightWave object (LWOB) or
// scene (LWSC 1) file, told apart by their content, and the mesh or scene the builders make of
// it. Object files named by a scene and texture pictures named by an object are looked up as the
// show does (as named, relative to the working directory, then beside the file that named them).
// There is no device here: pictures are decoded and checked but not uploaded. Exit 0 when the
// file was read (and for --help, which prints the usage on standard output), 1 when it cannot
// be, 2 on misuse.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/mesh.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "lightwave/lightwave_report.h"
#include "lightwave/lwo_reader.h"
#include "lightwave/lws_reader.h"
#include "lightwave/second_path.h"
#include "platform/file.h"
#include "platform/file_name.h"
#include "platform/load_failure.h"
#include "render/image.h"
#include "render/image_loader.h"
#include "render/picture_file.h"

namespace {

const char kUsage[] = "usage: kelvara-lwinfo FILE\n"
                      "Reports a LightWave object (LWOB) or LightWave 5 scene (LWSC 1), recognised by its content:\n"
                      "what the readers parse, which pictures and objects it names load, and what the show builds.\n";

enum class Kind { Object, Scene, Neither };

Kind KindOf(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "FORM", 4) == 0)
        return Kind::Object;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "LWSC", 4) == 0)
        return Kind::Scene;
    return Kind::Neither;
}

// Without a device the loader makes no textures; a picture that decodes is cached as an image
// without one under the name the builder will ask for, so the mesh is built as the show builds it.
void CachePicture(QlnImageLoader& images, const std::string& name, const char* objectPath)
{
    const QlnLoadFailure before = QlnLastLoadFailure();
    QlnPicture picture;
    for (const std::string& path : {name, QlnBesideFile(objectPath, name.c_str())}) {
        if (images.Find(path.c_str()) || !QlnReadPictureFile(path.c_str(), picture))
            continue;
        QlnImage* image = new QlnImage;
        images.AddEntry(path.c_str(), image);
        image->Release();
        break;
    }
    QlnRestoreLoadFailure(before);
}

void CachePictures(QlnImageLoader& images, const QlnLwoReader& reader)
{
    if (!reader.Object())
        return;
    for (const QlnLwoSurface* surface : reader.Object()->surfaces)
        for (const QlnLwoTexture* texture : {surface->colourTexture.Get(), surface->reflectionTexture.Get()})
            if (texture && texture->HasImage())
                CachePicture(images, texture->imageName, reader.Name() ? reader.Name() : "");
}

// The pictures of every object the scene names, found as the scene builder finds the objects.
void CacheScenePictures(QlnImageLoader& images, const QlnLwsReader& scene)
{
    const QlnLoadFailure before = QlnLastLoadFailure();
    for (const QlnLwsObject* object : scene.Scene()->objects) {
        for (const std::string& path : {object->fileName, QlnBesideFile(scene.Name(), object->fileName.c_str())}) {
            QlnLwoReader* reader = new QlnLwoReader;
            const bool read = reader->Read(path.c_str());
            if (read)
                CachePictures(images, *reader);
            reader->Release();
            if (read)
                break;
        }
    }
    QlnRestoreLoadFailure(before);
}

int CannotRead(const char* what)
{
    std::fprintf(stderr, "kelvara-lwinfo: cannot read %s: %s\n", what, QlnLastLoadFailure().Describe().c_str());
    return 1;
}

int ReportObject(const char* path, QlnImageLoader& images)
{
    QlnLwoReader* reader = new QlnLwoReader;
    if (!reader->Read(path)) {
        reader->Release();
        return CannotRead("the object");
    }
    QlnReportLwo(stdout, *reader);
    CachePictures(images, *reader);
    QlnMesh* mesh = new QlnMesh;
    reader->BuildMesh(mesh, nullptr, &images);
    QlnReportMesh(stdout, *mesh);
    mesh->Release();
    reader->Release();
    return 0;
}

// Objects whose files did not load: the builder put a null item in each one's place.
int32_t StandInCount(const QlnLwsReader& reader, const QlnScene& scene)
{
    const QlnRefArray<QlnLwsNode>& items = reader.Scene()->allItems;
    int32_t count = 0;
    for (int32_t i = 0; i < items.Count() && i < scene.NodeCount(); ++i)
        if (items[i]->GetType() == kQlnLwsObject && scene.Node(i)->GetType() == kQlnNodeHelper)
            ++count;
    return count;
}

int ReportScene(const char* path, QlnImageLoader& images)
{
    QlnLwsReader* reader = new QlnLwsReader;
    if (!reader->Read(path)) {
        reader->Release();
        return CannotRead("the scene");
    }
    QlnReportLws(stdout, *reader);
    CacheScenePictures(images, *reader);
    QlnScene* scene = new QlnScene;
    reader->BuildScene(scene, &images);
    QlnReportScene(stdout, *scene);
    const int32_t standIns = StandInCount(*reader, *scene);
    if (standIns > 0)
        std::printf("%d object item(s) stand as null items (their object files did not load: see the warnings)\n",
                    standIns);
    // A mesh and its morph hold each other; break the cycle so the scene goes.
    for (int32_t i = 0; i < scene->MeshCount(); ++i)
        scene->Mesh(i)->SetMorph(nullptr);
    scene->Release();
    reader->Release();
    return 0;
}

int Report(const char* path)
{
    std::error_code error;
    if (std::filesystem::is_directory(QlnMapFileName(path), error)) {
        QlnRecordLoadFailure(path, "is a directory");
        return CannotRead("the file");
    }
    std::vector<uint8_t> bytes;
    if (!QlnReadWholeFile(path, bytes))
        return CannotRead("the file");
    QlnImageLoader* images = new QlnImageLoader;
    int result = 1;
    switch (KindOf(bytes)) {
    case Kind::Object: result = ReportObject(path, *images); break;
    case Kind::Scene: result = ReportScene(path, *images); break;
    case Kind::Neither:
        std::fprintf(stderr,
                     "kelvara-lwinfo: %s is neither a LightWave object (an IFF FORM file) nor a LightWave scene "
                     "(a text starting with LWSC)\n",
                     QlnSlashedName(path).c_str());
        break;
    }
    images->Release();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QlnSetProgramName("kelvara-lwinfo");
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return Report(argv[1]);
}
