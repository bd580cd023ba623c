// QlnGlConstants: the shader constants derived from the render state: transforms, texture
// coordinates, fog, lights and the screen mapping. Each group is recomputed only when its inputs
// change and sent only to programs that have not had its current values yet.
#pragma once

#include <cstdint>

#include "render/gl_shaders.h"
#include "render/render_state.h"

class QlnGlConstants {
public:
    // What one program last received: the serial of each group.
    struct Mirror {
        uint32_t transform = 0, viewport = 0, texCoord = 0, fog = 0, lighting = 0, screen = 0;
    };

    // Compares the state with the inputs of the groups transformed vertices use (transforms,
    // texture coordinates, fog, lighting) and recomputes those that changed; rect is the viewport
    // in framebuffer pixels, as for RefreshScreen.
    void RefreshLit(const QlnRenderState& state, const int32_t rect[4]);
    // The same for the screen mapping of pre-transformed vertices: rect is the viewport in
    // framebuffer pixels (x, y from the top left, width, height); scaleX and scaleY are
    // framebuffer pixels per target pixel.
    void RefreshScreen(const int32_t rect[4], float scaleX, float scaleY);
    // Sends the program the groups its features use that it lacks; returns how many were sent.
    int32_t UploadLit(const QlnGlProgram& program, uint32_t features, Mirror& mirror) const;
    int32_t UploadScreen(const QlnGlProgram& program, Mirror& mirror) const;

private:
    void RefreshTransforms(const QlnRenderState& state, const int32_t rect[4]);
    void RefreshTexCoords(const QlnRenderState& state);
    void RefreshFog(const QlnRenderState& state);
    void RefreshLighting(const QlnRenderState& state);
    void UploadLights(const QlnGlProgram& program) const;

    bool litValid_ = false; // false until the groups have been computed once
    bool screenValid_ = false;

    QlnMatrix world_, view_, projection_;
    QlnMatrix worldView_, worldViewProj_;
    uint32_t transformSerial_ = 1;
    float pixelOffset_[2] = {}; // half a framebuffer pixel of the viewport, in device coordinates
    uint32_t viewportSerial_ = 1;

    QlnTexCoordSource texSource_{};
    QlnTexTransform texTransform_{};
    QlnMatrix texMatrix_;
    uint32_t texCoordSerial_ = 1;

    float fogStart_ = 0, fogEnd_ = 0;
    uint32_t fogColor_ = 0;
    uint32_t fogSerial_ = 1;

    bool lighting_ = false;
    QlnLightState lights_[8];
    QlnMaterial material_;
    uint32_t ambient_ = 0;
    bool colorVertex_ = false;
    QlnColorSource sources_[4]{}; // ambient, diffuse, specular, emissive
    QlnMatrix lightView_;
    uint32_t lightingSerial_ = 1;

    float screenToNdc_[4] = {};
    uint32_t screenSerial_ = 1;
};
