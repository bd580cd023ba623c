// The shader variants the show draws with (feature sets of QlnGlShaders), built in one go while
// the loading screen shows, so that no part's first frame waits for a compiler. A variant missing
// here is still built on first use, and the frame statistics count it.
#pragma once

#include <cstdint>

#include "render/gl_shaders.h"

inline constexpr uint32_t kShowShaderVariants[] = {
    0,             // transformed, unlit vertices
    kShaderScreen, // pre-transformed vertices
    kShaderFog,    // fogged geometry
    kShaderTexGen, // environment-mapped geometry
};
