#include "render/render_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>

namespace {

// A default state made over memory filled with fill: the padding between fields keeps it.
const QlnRenderState& StateOver(unsigned char (&memory)[sizeof(QlnRenderState)], unsigned char fill)
{
    std::memset(memory, fill, sizeof memory);
    return *new (memory) QlnRenderState;
}

// States are the same when their fields are, whatever their padding holds, and differ in any field.
TEST(RenderState, ComparesFieldsNotBytes)
{
    alignas(QlnRenderState) unsigned char zeros[sizeof(QlnRenderState)];
    alignas(QlnRenderState) unsigned char ones[sizeof(QlnRenderState)];
    const QlnRenderState& a = StateOver(zeros, 0x00);
    const QlnRenderState& b = StateOver(ones, 0xFF);
    EXPECT_EQ(a, b);

    const std::function<void(QlnRenderState&)> changes[] = {
        [](QlnRenderState& s) { s.ambient = 1; },
        [](QlnRenderState& s) { s.stages[7].texture = 3; },
        [](QlnRenderState& s) { s.texture[7].m[3] = 0.5f; },
        [](QlnRenderState& s) { s.lights[7].enabled = true; },
        [](QlnRenderState& s) { s.material.power = 2.0f; },
        [](QlnRenderState& s) { s.viewport.maxZ = 0.5f; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        QlnRenderState changed = a;
        changes[i](changed);
        EXPECT_NE(changed, b) << "change " << i;
    }
    // Floats compare as numbers: a zero of either sign is the same zero.
    QlnRenderState negativeZero = a;
    negativeZero.world.m[1] = -0.0f;
    EXPECT_EQ(negativeZero, b);
}

} // namespace
