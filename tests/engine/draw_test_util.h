// Fixtures for the engine's drawing tests: an offscreen device, a camera in front of the
// origin, and meshes of flat squares that cover known parts of the target.
#pragma once

#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/surface.h"
#include "render/device.h"
#include "render/frame_stats.h"
#include "support/offscreen_device.h"

#include "engine_test_util.h"

#include <gtest/gtest.h>

// The device's counts since the fixture last looked.
class EngineDrawTest : public OffscreenDeviceTest {
protected:
    void SetUp() override
    {
        OffscreenDeviceTest::SetUp();
        ASSERT_TRUE(target().Ok());
        device()->Clear(kClearTarget | kClearDepth, nullptr);
    }

    // A camera at (0, 0, -10) looking along +z, applied to the device.
    void ApplyCamera()
    {
        camera_.SetPosition({0, 0, -10});
        QlnMatrix identity;
        SetIdentity(identity);
        camera_.Transform(identity);
        camera_.Apply();
    }

    // The framebuffer pixel where the device's view and projection put a world point.
    QlnRgba PixelAt(const QlnVector& world)
    {
        QlnMatrix viewProjection;
        Multiply(viewProjection, device()->GetViewMatrix(), device()->GetProjectionMatrix());
        const QlnVector v = TransformPoint(world, device()->GetViewMatrix());
        const QlnVector clip = TransformPoint(world, viewProjection);
        const float x = 320 + clip.x / v.z * 320;
        const float y = 240 - clip.y / v.z * 240;
        return target().AtTarget(static_cast<int32_t>(x), static_cast<int32_t>(y));
    }

    void StartCounting() { start_ = device()->FrameStats(); }
    int32_t DrawsSinceStart() const { return device()->FrameStats().drawCalls - start_.drawCalls; }
    int32_t VerticesSinceStart() const { return device()->FrameStats().vertices - start_.vertices; }

    QlnCamera camera_;

private:
    QlnFrameStats start_;
};

// A square of half-edge `half` at (cx, cy, z) as two triangles, facing the camera at -z and
// wound clockwise on the screen, so single-sided surfaces keep it.
inline void SetSquare(QlnMesh& mesh, int32_t firstVertex, int32_t firstFace, float cx, float cy, float z, float half,
                      uint32_t colour, QlnSurface* surface)
{
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int32_t i = 0; i < 4; ++i) {
        LitVertex& v = mesh.Vertex(firstVertex + i);
        v.x = cx + corners[i][0] * half;
        v.y = cy + corners[i][1] * half;
        v.z = z;
        v.color = colour;
    }
    mesh.Face(firstFace) = QlnFace{firstVertex, firstVertex + 1, firstVertex + 2, 0, 0, 0, 0, 0, 0, surface};
    mesh.Face(firstFace + 1) = QlnFace{firstVertex, firstVertex + 2, firstVertex + 3, 0, 0, 0, 0, 0, 0, surface};
}
