// QlnFrameStats: what the 3D layer sent to OpenGL during one frame (tests and benchmarks read it).
#pragma once

#include <cstdint>

struct QlnFrameStats {
    int32_t drawCalls = 0;      // draws the device was asked for
    int32_t vertices = 0;       // vertices handed to those draws
    int32_t glDraws = 0;        // draw commands sent to OpenGL (several device draws may share one)
    int32_t textureBinds = 0;   // texture or sampler bindings that changed
    int32_t stateApplies = 0;   // render-state fields sent because they differed from OpenGL's
    int32_t uniformUploads = 0; // shader constant groups re-sent (transforms, lights, fog, ...)
    int32_t clears = 0;         // clear commands
    int32_t shaderCompiles = 0; // shader programs built (none once the show's table is built)
};
