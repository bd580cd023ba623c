#include "engine/keyframes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

struct KeyAt {
    float time;
    float value;
    float tension = 0;
};

// A one-channel channel from (time, value, tension) keys.
QlnKeyframes* MakeChannel(std::initializer_list<KeyAt> keys)
{
    auto* channel = new QlnKeyframes(QlnKeyframes::kEnvelopeName, static_cast<int32_t>(keys.size()), 1);
    int32_t i = 0;
    for (const KeyAt& wanted : keys) {
        QlnKey& key = channel->Key(i++);
        key.time = wanted.time;
        key.tension = wanted.tension;
        key.values[0] = wanted.value;
    }
    return channel;
}

struct Sample {
    float time;
    float expected;
};

void ExpectSamples(QlnKeyframes* channel, std::initializer_list<Sample> samples)
{
    for (const Sample& sample : samples) {
        const float* values = channel->Evaluate(sample.time);
        ASSERT_NE(values, nullptr);
        EXPECT_NEAR(values[0], sample.expected, 1e-5f) << "t = " << sample.time;
    }
    channel->Release();
}

} // namespace

TEST(Keyframes, StartsAllZeroWithKeysPointingAtTheirRows)
{
    QlnKeyframes channel(QlnKeyframes::kKeyframeName, 3, 2);
    EXPECT_STREQ(channel.Name(), "qln3d_keyframe");
    EXPECT_EQ(channel.KeyCount(), 3);
    EXPECT_EQ(channel.ChannelCount(), 2);
    for (int32_t i = 0; i < 3; ++i) {
        const QlnKey& key = channel.Key(i);
        EXPECT_EQ(key.time, 0);
        EXPECT_EQ(key.values[0], 0);
        EXPECT_EQ(key.values[1], 0);
        if (i > 0) {
            EXPECT_EQ(key.values, channel.Key(i - 1).values + 2);
        }
    }
}

TEST(Keyframes, NoKeysYieldsNothing)
{
    QlnKeyframes channel(QlnKeyframes::kEnvelopeName, 0, 1);
    EXPECT_EQ(channel.Evaluate(3), nullptr);
}

TEST(Keyframes, OneKeyHoldsItsValuesAtEveryTime)
{
    QlnKeyframes channel(QlnKeyframes::kKeyframeName, 1, 3);
    channel.Key(0).time = 4;
    channel.Key(0).values[0] = 1;
    channel.Key(0).values[1] = -2;
    channel.Key(0).values[2] = 3;
    for (float t : {-100.0f, 4.0f, 1000.0f}) {
        const float* values = channel.Evaluate(t);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values[0], 1);
        EXPECT_EQ(values[1], -2);
        EXPECT_EQ(values[2], 3);
    }
}

TEST(Keyframes, TwoKeysWithoutTensionFollowAStraightLine)
{
    ExpectSamples(MakeChannel({{0, 0}, {10, 10}}), {{2.5f, 2.5f}, {5, 5}, {7.5f, 7.5f}, {-3, 0}, {10, 10}, {30, 10}});
}

TEST(Keyframes, FullTensionEasesInAndOut)
{
    ExpectSamples(MakeChannel({{0, 0, 1}, {10, 10, 1}}), {{2.5f, 1.5625f}, {5, 5}, {7.5f, 8.4375f}});
}

TEST(Keyframes, ThreeKeysCurveThroughTheMiddleKey)
{
    ExpectSamples(MakeChannel({{0, 0}, {10, 10}, {20, 0}}),
                  {{5, 6.875f}, {15, 6.875f}, {10, 10}, {-5, 0}, {25, 0}, {20, 0}, {0, 0}});
}

// Uneven spacing scales both inner tangents by 0.8 here: D0 = 0.8*8 + 0.8*(-6) = 1.6 and
// D1 = 0.8*(-6) + 0.8*3 = -2.4, so the middle of the long segment is 4 + 0.2 + 1 + 0.3.
TEST(Keyframes, UnevenKeysScaleTheInnerTangents)
{
    ExpectSamples(MakeChannel({{0, 0}, {4, 8}, {20, 2}, {24, 5}}), {{12, 5.5f}, {4, 8}, {20, 2}, {24, 5}});
}

TEST(Keyframes, BiasAndContinuityShapeTheInnerTangents)
{
    // Bias 1 takes the whole tangent of the middle key from the incoming side; with an
    // incoming slope of 1 per unit and a flat outgoing side the curve leaves the key rising.
    QlnKeyframes* channel = MakeChannel({{0, 0}, {10, 10}, {20, 10}});
    channel->Key(1).bias = 1;
    const float rising = channel->Evaluate(11)[0];
    channel->Key(1).bias = -1;
    const float flat = channel->Evaluate(11)[0];
    EXPECT_GT(rising, 10.3f);
    EXPECT_NEAR(flat, 10, 1e-4f);
    channel->Release();
}
