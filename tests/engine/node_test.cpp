#include "engine/helper.h"

#include "engine_test_util.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// The world matrix of a root helper with the given members.
QlnMatrix WorldOf(const QlnVector& rotation, const QlnVector& scale, const QlnVector& position)
{
    QlnHelper helper;
    helper.SetRotation(rotation);
    helper.SetScale(scale);
    helper.SetPosition(position);
    helper.Transform(Identity());
    return helper.WorldMatrix();
}

struct MappingCase {
    const char* what;
    QlnVector rotation, scale, position, point, expected;
};

} // namespace

TEST(Node, LocalMatrixRotatesThenScalesThenTranslates)
{
    const MappingCase cases[] = {
        {"pitch turns y into z", {kHalfPi, 0, 0}, {1, 1, 1}, {}, {0, 1, 0}, {0, 0, 1}},
        {"heading turns x into -z", {0, kHalfPi, 0}, {1, 1, 1}, {}, {1, 0, 0}, {0, 0, -1}},
        {"bank turns x into y", {0, 0, kHalfPi}, {1, 1, 1}, {}, {1, 0, 0}, {0, 1, 0}},
        {"scale after rotation", {0, 0, kHalfPi}, {2, 1, 1}, {}, {1, 0, 0}, {0, 1, 0}},
        {"scale then position", {}, {2, 2, 2}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}},
        {"pitch before heading", {kHalfPi, kHalfPi, 0}, {1, 1, 1}, {}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectVectorNear(TransformPoint(c.point, WorldOf(c.rotation, c.scale, c.position)), c.expected);
    }
}

TEST(Node, ChildComposesWithItsParentsWorldOfTheSameFrame)
{
    QlnHelper parent, child;
    child.SetParent(&parent);
    parent.SetRotation({0, kHalfPi, 0});
    parent.SetPosition({0, 5, 0});
    child.SetPosition({1, 0, 0});
    parent.Transform(Identity());

    QlnMatrix local, expected;
    local = WorldOf({}, {1, 1, 1}, {1, 0, 0});
    MultiplyAffine(expected, local, parent.WorldMatrix());
    ExpectMatrixNear(child.WorldMatrix(), expected);
    ExpectVectorNear(TransformPoint({0, 0, 0}, child.WorldMatrix()), {0, 5, -1});

    parent.SetPosition({0, -5, 0});
    parent.Transform(Identity());
    ExpectVectorNear(TransformPoint({0, 0, 0}, child.WorldMatrix()), {0, -5, -1});
}

TEST(Node, ChildGetterReturnsNullOutOfRangeAndSetParentDoesNotDeduplicate)
{
    QlnHelper parent, child;
    child.SetParent(&parent);
    child.SetParent(&parent);
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(parent.Child(0), &child);
    EXPECT_EQ(parent.Child(1), &child);
    EXPECT_EQ(parent.Child(-1), nullptr);
    EXPECT_EQ(parent.Child(2), nullptr);
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(parent.ChildCount(), 2);
}

// A heading of 90 degrees arrives as channel 1 in radians (the pitch is channel 0).
TEST(Node, RotationChannelDrivesPitchHeadingBank)
{
    QlnHelper helper;
    QlnKeyframes* rotation = MakeConstantChannel({0, 90 * 0.017453292f, 0});
    helper.SetRotationChannel(rotation);
    rotation->Release();
    helper.Animate(12);
    EXPECT_NEAR(helper.Rotation().y, 1.5707963f, 1e-6f);
    EXPECT_EQ(helper.Rotation().x, 0);
    helper.Transform(Identity());
    ExpectVectorNear(TransformPoint({1, 0, 0}, helper.WorldMatrix()), {0, 0, -1});
}

TEST(Node, AnimateTakesEachMemberFromItsChannelAndKeepsTheRestWithoutKeys)
{
    QlnHelper helper;
    helper.SetPosition({7, 8, 9});
    helper.SetRotation({1, 2, 3});
    QlnKeyframes* scale = MakeConstantChannel({2, 3, 4});
    QlnKeyframes* empty = new QlnKeyframes(QlnKeyframes::kKeyframeName, 0, 3);
    helper.SetScaleChannel(scale);
    helper.SetPositionChannel(empty);
    scale->Release();
    empty->Release();
    helper.Animate(0);
    ExpectVectorNear(helper.Scale(), {2, 3, 4});
    ExpectVectorNear(helper.Position(), {7, 8, 9});
    ExpectVectorNear(helper.Rotation(), {1, 2, 3});
}

TEST(Node, ChannelsAreOwnedByTheNode)
{
    QlnKeyframes* channel = MakeConstantChannel({1, 2, 3});
    {
        QlnHelper helper;
        helper.SetPositionChannel(channel);
        helper.SetPositionChannel(channel);
        EXPECT_EQ(channel->RefCount(), 2);
    }
    EXPECT_EQ(channel->RefCount(), 1);
    channel->Release();
}

TEST(Helper, MeshUnderARotatedHelperTurnsWithIt)
{
    QlnHelper helper, child;
    child.SetParent(&helper);
    helper.SetRotation({0, kHalfPi, 0});
    helper.Transform(Identity());
    EXPECT_EQ(helper.GetType(), kQlnNodeHelper);
    EXPECT_STREQ(helper.Name(), "qln3d_helper");
    ExpectVectorNear(TransformPoint({1, 0, 0}, child.WorldMatrix()), {0, 0, -1});
}
