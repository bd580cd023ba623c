// Benchmarks of the scene engine: a frame of a loaded-size scene (50 meshes of 500 faces under
// 10 helpers, a fountain of 110 particles) drawn offscreen, its update alone, and one channel
// evaluation.
#include "engine/camera.h"
#include "engine/fountain.h"
#include "engine/helper.h"
#include "engine/keyframes.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "engine/surface.h"
#include "render/device.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int32_t kMeshes = 50;
constexpr int32_t kFacesPerMesh = 500;
constexpr int32_t kHelpers = 10;
constexpr int32_t kParticles = 110;

// A channel of `keys` keys spread over 100 frames, three channels each.
QlnKeyframes* MakeMotion(int32_t keys, float phase)
{
    auto* channel = new QlnKeyframes(QlnKeyframes::kKeyframeName, keys, 3);
    for (int32_t i = 0; i < keys; ++i) {
        QlnKey& key = channel->Key(i);
        key.time = 100.0f * i / (keys - 1);
        key.tension = 0.1f * (i % 3);
        for (int32_t j = 0; j < 3; ++j)
            key.values[j] = std::sin(phase + i + j);
    }
    return channel;
}

// A strip of kFacesPerMesh triangles over a small grid, alternating between two surfaces every
// 100 faces so a mesh draws in several batches.
QlnMesh* MakeMesh(QlnSurface* a, QlnSurface* b, int32_t index)
{
    auto* mesh = new QlnMesh;
    const int32_t columns = kFacesPerMesh / 2 + 1;
    mesh->Allocate(columns * 2, kFacesPerMesh);
    mesh->AddSurface(a);
    mesh->AddSurface(b);
    for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < 2; ++r) {
            LitVertex& v = mesh->Vertex(c * 2 + r);
            v.x = 0.01f * c - 1.25f;
            v.y = 0.3f * r + 0.1f * std::sin(0.2f * c);
            v.z = 0.2f * std::cos(0.1f * c + index);
        }
    for (int32_t f = 0; f < kFacesPerMesh; ++f) {
        const int32_t c = f / 2;
        QlnFace& face = mesh->Face(f);
        face = (f % 2 == 0) ? QlnFace{c * 2, c * 2 + 1, c * 2 + 2} : QlnFace{c * 2 + 1, c * 2 + 3, c * 2 + 2};
        face.surface = (f / 100) % 2 == 0 ? a : b;
    }
    mesh->ComputeNormals();
    mesh->ComputeBound();
    QlnKeyframes* motion = MakeMotion(8, 0.3f * index);
    mesh->SetRotationChannel(motion);
    motion->Release();
    return mesh;
}

QlnScene* MakeScene()
{
    auto* scene = new QlnScene;
    auto* a = new QlnSurface("a");
    auto* b = new QlnSurface("b");
    b->SetFlags(kQlnSurfaceAdditive | kQlnSurfaceDoubleSided);
    scene->AddSurface(a);
    scene->AddSurface(b);
    QlnHelper* helpers[kHelpers];
    for (int32_t h = 0; h < kHelpers; ++h) {
        helpers[h] = new QlnHelper;
        helpers[h]->SetPosition({static_cast<float>(h % 5) * 2 - 4, static_cast<float>(h / 5) * 2 - 1, 0});
        QlnKeyframes* motion = MakeMotion(6, static_cast<float>(h));
        helpers[h]->SetRotationChannel(motion);
        motion->Release();
        scene->AddHelper(helpers[h]);
        scene->AddRoot(helpers[h]);
    }
    for (int32_t m = 0; m < kMeshes; ++m) {
        QlnMesh* mesh = MakeMesh(a, b, m);
        mesh->SetParent(helpers[m % kHelpers]);
        mesh->SetPosition({0, 0, 0.5f * (m / kHelpers)});
        scene->AddMesh(mesh);
        mesh->Release();
    }
    auto* camera = new QlnCamera;
    camera->SetPosition({0, 0, -12});
    scene->AddCamera(camera);
    scene->AddRoot(camera);
    auto* fountain = new QlnFountain(kParticles);
    fountain->SetSurface(b);
    scene->AddParticleSystem(fountain);
    scene->AddRoot(fountain);
    for (QlnObject* o : {static_cast<QlnObject*>(a), static_cast<QlnObject*>(b), static_cast<QlnObject*>(camera),
                         static_cast<QlnObject*>(fountain)})
        o->Release();
    for (QlnHelper* helper : helpers)
        helper->Release();
    return scene;
}

// The device stays for the whole process: the benchmarks share it.
QlnDevice* OffscreenDevice()
{
    static QlnDevice* device = [] {
        auto* made = new QlnDevice;
        if (!made->InitOffscreen(640, 480, 1)) {
            made->Release();
            return static_cast<QlnDevice*>(nullptr);
        }
        return made;
    }();
    return device;
}

// CPU time of the calling thread for UpdateAndRender; presenting (where the GL queue drains)
// is outside the timing.
void BM_UpdateAndRender(benchmark::State& state)
{
    QlnDevice* device = OffscreenDevice();
    if (!device) {
        state.SkipWithError("no offscreen device");
        return;
    }
    QlnScene* scene = MakeScene();
    float time = 0;
    for (auto _ : state) {
        scene->UpdateAndRender(time);
        time += 0.5f;
        state.PauseTiming();
        device->Present(kPresentImmediately);
        device->Clear(kClearTarget, nullptr);
        state.ResumeTiming();
    }
    state.counters["draws"] = device->LastFrameStats().drawCalls;
    state.counters["vertices"] = device->LastFrameStats().vertices;
    scene->Release();
}
BENCHMARK(BM_UpdateAndRender)->Unit(benchmark::kMicrosecond);

// The same scene's Update alone: channels and matrices, no device.
void BM_Update(benchmark::State& state)
{
    QlnScene* scene = MakeScene();
    float time = 0;
    for (auto _ : state) {
        scene->Update(time);
        time += 0.5f;
    }
    scene->Release();
}
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

// One Evaluate of a three-channel motion of 2, 8 or 64 keys, at times that sweep through it.
void BM_Evaluate(benchmark::State& state)
{
    QlnKeyframes* channel = MakeMotion(static_cast<int32_t>(state.range(0)), 0);
    float time = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(channel->Evaluate(time));
        time += 0.37f;
        if (time > 110)
            time = -10;
    }
    channel->Release();
}
BENCHMARK(BM_Evaluate)->Arg(2)->Arg(8)->Arg(64);

} // namespace

BENCHMARK_MAIN();
