// The rendering device against a bare OpenGL loop drawing the same geometry with no state
// tracking, offscreen at scale 1 (640 x 480). The device runs three ways: every draw sent alone
// (Device), batched with small draws moved into world space on the CPU (Batched), and batched
// with every world matrix a draw of its own (Separate):
//   Quads:   20 full-screen textured additive quads a frame;
//   Fans:    3,200 four-vertex fans, each with its own world matrix;
//   Objects: 729 lit draws of 72 vertices, each with its own world matrix.
// Each frame is cleared, drawn and finished (glFinish). Prints the fps of each, the ratios to
// the bare loop, the renderer and the core count after the runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <epoxy/gl.h>

#include "render/device.h"
#include "render/gl_layer.h"

namespace {

constexpr int32_t kQuadCount = 20;
constexpr int32_t kFanCount = 3200;
constexpr int32_t kObjectCount = 729;

// ---- shared scene data -------------------------------------------------------------------

struct Scene {
    QlnMatrix view, projection, viewProj;
    std::vector<QlnMatrix> fanWorlds, objectWorlds;
    LitVertex fan[4];
    std::vector<LitVertex> object; // 72 vertices
    QlnScreenVertex quad[4];
    std::vector<uint32_t> texels;

    Scene()
    {
        LookAtLH(view, {0, 0, -30}, {0, 0, 0}, {0, 1, 0});
        projection = QlnMatrix{};
        const float c = 1.0f / std::tan(0.5f);
        projection.m[0] = c * 0.75f;
        projection.m[5] = c;
        projection.m[10] = 100.0f / 99.0f;
        projection.m[11] = 1.0f;
        projection.m[14] = -100.0f / 99.0f;
        Multiply(viewProj, view, projection);
        for (int32_t i = 0; i < kFanCount; ++i) {
            QlnMatrix m;
            RotationXYZ(m, 0.0f, 0.0f, 0.01f * static_cast<float>(i));
            m.m[12] = -16.0f + 0.4f * static_cast<float>(i % 80);
            m.m[13] = -12.0f + 0.6f * static_cast<float>(i / 80);
            fanWorlds.push_back(m);
        }
        for (int32_t i = 0; i < kObjectCount; ++i) {
            QlnMatrix m;
            RotationXYZ(m, 0.1f * static_cast<float>(i), 0.2f * static_cast<float>(i), 0.0f);
            m.m[12] = -12.0f + 3.0f * static_cast<float>(i % 9);
            m.m[13] = -12.0f + 3.0f * static_cast<float>((i / 9) % 9);
            m.m[14] = 3.0f * static_cast<float>(i / 81);
            objectWorlds.push_back(m);
        }
        const float s = 0.18f;
        fan[0] = {-s, s, 0, 0, 0, -1, 0xFFFF8040u, 0, 0};
        fan[1] = {s, s, 0, 0, 0, -1, 0xFF40FF80u, 1, 0};
        fan[2] = {s, -s, 0, 0, 0, -1, 0xFF8040FFu, 1, 1};
        fan[3] = {-s, -s, 0, 0, 0, -1, 0xFFFFFFFFu, 0, 1};
        MakeCube();
        const float w = 640, h = 480;
        quad[0] = {0, 0, 0, 1, 0x30FFFFFFu, 0, 0};
        quad[1] = {w, 0, 0, 1, 0x30FFFFFFu, 1, 0};
        quad[2] = {w, h, 0, 1, 0x30FFFFFFu, 1, 1};
        quad[3] = {0, h, 0, 1, 0x30FFFFFFu, 0, 1};
        texels.resize(256 * 256);
        for (int32_t y = 0; y < 256; ++y)
            for (int32_t x = 0; x < 256; ++x)
                texels[static_cast<size_t>(y * 256 + x)] =
                    0xFF000000u | static_cast<uint32_t>((x ^ y) & 0xFF) * 0x010101u;
    }

    // A unit cube, each face split into four triangles around its centre: 72 vertices.
    void MakeCube()
    {
        const QlnVector normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const QlnVector& n : normals) {
            const QlnVector u = std::fabs(n.y) > 0.5f ? QlnVector{1, 0, 0} : QlnVector{0, 1, 0};
            QlnVector v;
            Cross(v, n, u);
            const QlnVector corners[4] = {n + u + v, n + v - u, n - u - v, n + u - v};
            for (int32_t k = 0; k < 4; ++k) {
                const QlnVector a = corners[k], b = corners[(k + 1) % 4];
                for (const QlnVector& p : {n, a, b})
                    object.push_back({p.x * 0.5f, p.y * 0.5f, p.z * 0.5f, n.x, n.y, n.z, 0xFFC0C0C0u, 0, 0});
            }
        }
    }
};

const Scene& TheScene()
{
    static const Scene scene;
    return scene;
}

// ---- through the device ------------------------------------------------------------------

struct DeviceRig {
    QlnDevice device;
    QlnTextureSurface* texture = nullptr;
    bool ok = false;

    DeviceRig()
    {
        ok = device.InitOffscreen(640, 480, 1);
        if (!ok)
            return;
        int32_t w = 256, h = 256;
        QlnPixelFormat format = QlnPixelFormat::Rgb888;
        texture = device.CreateTexture(w, h, format);
        texture->Upload(TheScene().texels.data());
    }
    ~DeviceRig()
    {
        if (texture)
            texture->Release();
    }
    void EndFrame()
    {
        device.Present(kPresentImmediately);
        device.Layer() ? static_cast<void>(glFinish()) : static_cast<void>(0);
    }
};

void DeviceQuads(DeviceRig& rig)
{
    QlnDevice& d = rig.device;
    const QlnColor black{0, 0, 0, 1};
    d.Clear(kClearTarget | kClearDepth, &black);
    d.PushState();
    d.BeginScene();
    d.SetTexture(rig.texture, 0);
    d.SetStageMode(StageMode::Filter, kFilterBilinear, 0);
    d.SetMode(RenderMode::Blend, kBlendAdditive);
    d.SetMode(RenderMode::ZBuffer, kZBufferOff);
    d.SetMode(RenderMode::Cull, kCullNone);
    for (int32_t i = 0; i < kQuadCount; ++i)
        d.DrawScreenFan(TheScene().quad, 4);
    d.EndScene();
    d.PopState();
}

void DeviceFans(DeviceRig& rig)
{
    QlnDevice& d = rig.device;
    const Scene& scene = TheScene();
    d.Clear(kClearTarget | kClearDepth, nullptr);
    d.PushState();
    d.BeginScene();
    d.SetViewMatrix(scene.view);
    d.SetProjection(1.0f, 100.0f, 1.0f, 0.75f);
    d.SetMode(RenderMode::Cull, kCullNone);
    for (const QlnMatrix& world : scene.fanWorlds) {
        d.SetWorldMatrix(world);
        d.DrawTriangleFan(scene.fan, 4);
    }
    d.EndScene();
    d.PopState();
}

void DeviceObjects(DeviceRig& rig)
{
    QlnDevice& d = rig.device;
    const Scene& scene = TheScene();
    d.Clear(kClearTarget | kClearDepth, nullptr);
    d.PushState();
    d.BeginScene();
    d.SetViewMatrix(scene.view);
    d.SetProjection(1.0f, 100.0f, 1.0f, 0.75f);
    d.SetMode(RenderMode::Lighting, kLightingOn);
    const QlnColor white{1, 1, 1, 1}, grey{0.2f, 0.2f, 0.2f, 1}, none{0, 0, 0, 0};
    d.SetAmbient(grey);
    d.SetMaterial(white, white, none, none, 0.0f);
    d.SetDirectionalLight(none, white, none, {}, {0.4f, -0.6f, 0.7f}, 0, 0, 0);
    for (const QlnMatrix& world : scene.objectWorlds) {
        d.SetWorldMatrix(world);
        d.DrawTriangleList(scene.object.data(), static_cast<int32_t>(scene.object.size()));
    }
    d.EndScene();
    d.PopState();
}

// ---- bare OpenGL ---------------------------------------------------------------------------

const char* const kBareVertex = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aTexCoord;
uniform int uMode;  // 0 screen, 1 transformed, 2 transformed and lit
uniform mat4 uWorldViewProj;
uniform mat4 uWorldView;
uniform vec3 uLightDir;
out vec4 vColor;
out vec2 vTexCoord;
void main() {
    if (uMode == 0) {
        gl_Position = vec4(aPosition.x / 320.0 - 1.0, aPosition.y / 240.0 - 1.0, 0.0, 1.0);
        vColor = aColor;
    } else {
        vec4 clip = uWorldViewProj * vec4(aPosition.xyz, 1.0);
        gl_Position = vec4(clip.x, -clip.y, 2.0 * clip.z - clip.w, clip.w);
        vec3 n = mat3(uWorldView) * aNormal;
        vColor = uMode == 2 ? vec4(vec3(0.2) + vec3(max(dot(n, -uLightDir), 0.0)), 1.0) : aColor;
    }
    vTexCoord = aTexCoord;
})";

const char* const kBareFragment = R"(#version 330 core
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vTexCoord;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; })";

struct BareRig {
    DeviceRig context; // only for its context and framebuffer
    GLuint program = 0, litArray = 0, screenArray = 0, buffer = 0, texture = 0, white = 0;
    GLint mode = -1, wvp = -1, wv = -1, lightDir = -1;
    int64_t cursor = 0;
    static constexpr int64_t kCapacity = 4 << 20;

    BareRig()
    {
        if (!context.ok)
            return;
        auto compile = [](GLenum kind, const char* source) {
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &source, nullptr);
            glCompileShader(s);
            return s;
        };
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, kBareVertex));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, kBareFragment));
        glLinkProgram(program);
        mode = glGetUniformLocation(program, "uMode");
        wvp = glGetUniformLocation(program, "uWorldViewProj");
        wv = glGetUniformLocation(program, "uWorldView");
        lightDir = glGetUniformLocation(program, "uLightDir");
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, kCapacity, nullptr, GL_STREAM_DRAW);
        glGenVertexArrays(1, &litArray);
        glBindVertexArray(litArray);
        const GLsizei ls = sizeof(LitVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ls, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, ls, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, ls, reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ls, reinterpret_cast<void*>(28));
        glGenVertexArrays(1, &screenArray);
        glBindVertexArray(screenArray);
        const GLsizei ss = sizeof(QlnScreenVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, ss, nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, ss, reinterpret_cast<void*>(16));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ss, reinterpret_cast<void*>(20));
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 256, 256, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     TheScene().texels.data());
        const uint32_t one = 0xFFFFFFFFu;
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &one);
        glBindSampler(0, 0);
        glUseProgram(program);
        glViewport(0, 0, 640, 480);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
    ~BareRig()
    {
        if (!context.ok)
            return;
        glDeleteProgram(program);
        glDeleteVertexArrays(1, &litArray);
        glDeleteVertexArrays(1, &screenArray);
        glDeleteBuffers(1, &buffer);
        glDeleteTextures(1, &texture);
        glDeleteTextures(1, &white);
    }
    GLint Stream(const void* data, int32_t count, int32_t stride)
    {
        const int64_t bytes = int64_t{count} * stride;
        int64_t start = (cursor + stride - 1) / stride * stride;
        if (start + bytes > kCapacity) {
            glBufferData(GL_ARRAY_BUFFER, kCapacity, nullptr, GL_STREAM_DRAW);
            start = 0;
        }
        void* target = glMapBufferRange(GL_ARRAY_BUFFER, start, bytes,
                                        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        std::memcpy(target, data, static_cast<size_t>(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
        cursor = start + bytes;
        return static_cast<GLint>(start / stride);
    }
    void Clear()
    {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

void BareQuads(BareRig& rig)
{
    rig.Clear();
    glBindVertexArray(rig.screenArray);
    glUniform1i(rig.mode, 0);
    glBindTexture(GL_TEXTURE_2D, rig.texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    for (int32_t i = 0; i < kQuadCount; ++i)
        glDrawArrays(GL_TRIANGLE_FAN, rig.Stream(TheScene().quad, 4, sizeof(QlnScreenVertex)), 4);
}

void BareFans(BareRig& rig)
{
    const Scene& scene = TheScene();
    rig.Clear();
    glBindVertexArray(rig.litArray);
    glUniform1i(rig.mode, 1);
    glBindTexture(GL_TEXTURE_2D, rig.white);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    QlnMatrix wvp;
    for (const QlnMatrix& world : scene.fanWorlds) {
        Multiply(wvp, world, scene.viewProj);
        glUniformMatrix4fv(rig.wvp, 1, GL_FALSE, wvp.m);
        glDrawArrays(GL_TRIANGLE_FAN, rig.Stream(scene.fan, 4, sizeof(LitVertex)), 4);
    }
}

void BareObjects(BareRig& rig)
{
    const Scene& scene = TheScene();
    rig.Clear();
    glBindVertexArray(rig.litArray);
    glUniform1i(rig.mode, 2);
    glBindTexture(GL_TEXTURE_2D, rig.white);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const QlnVector light = Normalize(TransformNormal({0.4f, -0.6f, 0.7f}, scene.view));
    glUniform3f(rig.lightDir, light.x, light.y, light.z);
    QlnMatrix wv, wvp;
    const int32_t count = static_cast<int32_t>(scene.object.size());
    for (const QlnMatrix& world : scene.objectWorlds) {
        Multiply(wv, world, scene.view);
        Multiply(wvp, wv, scene.projection);
        glUniformMatrix4fv(rig.wvp, 1, GL_FALSE, wvp.m);
        glUniformMatrix4fv(rig.wv, 1, GL_FALSE, wv.m);
        glDrawArrays(GL_TRIANGLES, rig.Stream(scene.object.data(), count, sizeof(LitVertex)), count);
    }
}

// ---- benchmark bodies ----------------------------------------------------------------------

std::string g_renderer;

enum class Path { Alone, Batched, Separate };

template <void (*Draw)(DeviceRig&), Path path>
void RunDevice(benchmark::State& state)
{
    DeviceRig rig;
    if (!rig.ok) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    g_renderer = rig.device.Renderer();
    rig.device.Layer()->SetBatching(path != Path::Alone);
    rig.device.Layer()->SetTransformLimit(path == Path::Separate ? 0 : QlnGlLayer::kDefaultTransformLimit);
    for (auto _ : state) {
        Draw(rig);
        rig.EndFrame();
    }
    const QlnFrameStats& stats = rig.device.LastFrameStats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = stats.drawCalls;
    state.counters["glDraws"] = stats.glDraws;
    state.counters["stateApplies"] = stats.stateApplies;
    state.counters["uniformUploads"] = stats.uniformUploads;
}

template <void (*Draw)(BareRig&)>
void RunBare(benchmark::State& state)
{
    BareRig rig;
    if (!rig.context.ok) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    for (auto _ : state) {
        Draw(rig);
        glFlush();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(RunDevice<DeviceQuads, Path::Alone>)->Name("Quads/Device")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunDevice<DeviceQuads, Path::Batched>)->Name("Quads/Batched")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunBare<BareQuads>)->Name("Quads/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunDevice<DeviceFans, Path::Alone>)->Name("Fans/Device")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunDevice<DeviceFans, Path::Batched>)->Name("Fans/Batched")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunDevice<DeviceFans, Path::Separate>)->Name("Fans/Separate")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunBare<BareFans>)->Name("Fans/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunDevice<DeviceObjects, Path::Alone>)->Name("Objects/Device")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunDevice<DeviceObjects, Path::Batched>)
    ->Name("Objects/Batched")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RunDevice<DeviceObjects, Path::Separate>)
    ->Name("Objects/Separate")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(RunBare<BareObjects>)->Name("Objects/Bare")->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps every run's fps so the summary can set device and bare side by side.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto fps = run.counters.find("fps");
            if (fps != run.counters.end() && !run.error_occurred)
                fps_[run.benchmark_name()] = fps->second.value;
        }
    }
    void PrintSummary() const
    {
        std::printf("\nrenderer: %s\ncores: %u\n", g_renderer.c_str(), std::thread::hardware_concurrency());
        std::printf("%-10s %10s %10s %10s %10s  bare / (device, batched, separate)\n", "scenario", "bare fps", "device",
                    "batched", "separate");
        for (const char* scenario : {"Quads", "Fans", "Objects"}) {
            const double bare = Fps(scenario, "Bare");
            if (bare <= 0)
                continue;
            const double paths[3] = {Fps(scenario, "Device"), Fps(scenario, "Batched"), Fps(scenario, "Separate")};
            std::printf("%-10s %10.1f %10.1f %10.1f %10.1f ", scenario, bare, paths[0], paths[1], paths[2]);
            for (double fps : paths)
                fps > 0 ? std::printf(" %6.2f", bare / fps) : std::printf(" %6s", "-");
            std::printf("\n");
        }
    }

private:
    double Fps(const char* scenario, const char* path) const
    {
        const auto found = fps_.find(std::string(scenario) + "/" + path + "/real_time");
        return found == fps_.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> fps_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
