#include "engine/camera.h"
#include "engine/helper.h"

#include "draw_test_util.h"
#include "engine_test_util.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

QlnMatrix ViewOf(QlnCamera& camera)
{
    camera.Transform(Identity());
    return camera.ViewMatrix();
}

} // namespace

TEST(Camera, StartsWithSixtyDegreesAndTheDefaultClipRange)
{
    QlnCamera camera;
    EXPECT_STREQ(camera.Name(), "qln3d_camera");
    EXPECT_EQ(camera.GetType(), kQlnNodeCamera);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 1.0471976f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.75f);
    EXPECT_FLOAT_EQ(camera.Near(), 0.01f);
    EXPECT_FLOAT_EQ(camera.Far(), 256.0f);
    ExpectMatrixNear(camera.ViewMatrix(), Identity(), 0);
}

TEST(Camera, SetZoomDividesPi)
{
    const struct {
        float zoom, fov;
    } cases[] = {{2, kPi / 2}, {3, kPi / 3}, {1, kPi}};
    QlnCamera camera;
    for (const auto& c : cases) {
        camera.SetZoom(c.zoom);
        EXPECT_NEAR(camera.FieldOfView(), c.fov, 1e-6f) << "zoom " << c.zoom;
    }
}

TEST(Camera, ZoomChannelSetsTheFieldOfView)
{
    QlnCamera camera;
    QlnKeyframes* zoom = MakeConstantChannel({2});
    camera.SetZoomChannel(zoom);
    zoom->Release();
    camera.Animate(5);
    EXPECT_NEAR(camera.FieldOfView(), kPi / 2, 1e-6f);
}

TEST(Camera, FreeCameraViewIsTheInverseOfItsPlacement)
{
    QlnCamera camera;
    camera.SetPosition({0, 0, -10});
    ExpectVectorNear(TransformPoint({0, 0, 0}, ViewOf(camera)), {0, 0, 10});

    // Turned by heading pi/2 the camera looks along +x.
    camera.SetPosition({0, 0, 0});
    camera.SetRotation({0, kPi / 2, 0});
    ExpectVectorNear(TransformPoint({5, 0, 0}, ViewOf(camera)), {0, 0, 5});
}

TEST(Camera, TargetedCameraLooksAtItsTargetAndRollsAboutTheViewAxis)
{
    QlnCamera free, targeted;
    QlnHelper target;
    free.SetPosition({0, 0, -10});
    targeted.SetPosition({0, 0, -10});
    targeted.SetTarget(&target);
    ExpectMatrixNear(ViewOf(targeted), ViewOf(free));

    targeted.SetRotation({0, 0, kPi / 2});
    ExpectVectorNear(TransformPoint({1, 0, 0}, ViewOf(targeted)), {0, 1, 10});

    // Only the bank rolls a targeted camera; pitch and heading do not change its view.
    targeted.SetRotation({1, 2, 0});
    ExpectMatrixNear(ViewOf(targeted), ViewOf(free));
}

TEST(Camera, ChildrenReceiveTheViewMatrix)
{
    QlnCamera camera;
    QlnHelper child;
    child.SetParent(&camera);
    camera.SetPosition({0, 0, -10});
    camera.Transform(Identity());
    ExpectVectorNear(TransformPoint({0, 0, 0}, child.WorldMatrix()), {0, 0, 10});
}

using CameraApplyTest = EngineDrawTest;

// The left-handed perspective of the field of view; the aspect (height over width) scales x.
TEST_F(CameraApplyTest, SetsTheProjectionAndTheView)
{
    const struct {
        float aspect, m00;
    } cases[] = {{0.75f, 1.2990381f}, {0.65f, 1.7320508f * 0.65f}};
    for (const auto& c : cases) {
        QlnCamera camera;
        camera.SetAspect(c.aspect);
        camera.SetPosition({0, 0, -10});
        camera.Transform(Identity());
        camera.Apply();
        const QlnMatrix projection = device()->GetProjectionMatrix();
        EXPECT_NEAR(projection[5], 1.7320508f, 1e-5f);
        EXPECT_NEAR(projection[0], c.m00, 1e-5f);
        EXPECT_NEAR(projection[10], 256.0f / (256.0f - 0.01f), 1e-6f);
        EXPECT_EQ(projection[11], 1);
        EXPECT_NEAR(projection[14], -0.01f * 256.0f / (256.0f - 0.01f), 1e-7f);
        EXPECT_EQ(projection[15], 0);
        ExpectMatrixNear(device()->GetViewMatrix(), camera.ViewMatrix(), 0);
    }
}
