// QlnGlShaders: the small shader set that reproduces the fixed-function pipeline the show was
// written for: transformed, lit and fogged vertices, pre-transformed screen vertices, smooth or
// flat colour, and stage 0 = texture x diffuse colour.
#pragma once

#include <cstdint>

// Attribute locations shared by both vertex layouts.
constexpr uint32_t kAttribPosition = 0;
constexpr uint32_t kAttribNormal = 1;
constexpr uint32_t kAttribColor = 2;
constexpr uint32_t kAttribTexCoord = 3;

constexpr int32_t kShaderLightCount = 8;

// Features a program is built for, each a #define in its source, so that a draw runs only the
// shader code its state needs.
constexpr uint32_t kShaderFlat = 1;         // colours taken from one vertex, not interpolated
constexpr uint32_t kShaderScreen = 2;       // pre-transformed vertices (no other feature applies)
constexpr uint32_t kShaderLighting = 4;     // per-vertex lighting
constexpr uint32_t kShaderSpecular = 8;     // specular highlights (with lighting)
constexpr uint32_t kShaderFog = 16;         // linear fog from the view depth
constexpr uint32_t kShaderTexGen = 32;      // coordinates from the normal and/or the texture matrix
constexpr uint32_t kShaderDirectional = 64; // every light is directional (no positions needed)
// With lighting, the number of lights (0..8) sits above the feature bits: a loop of known length
// indexes its light arrays with constants, which runs much faster than a loop to a uniform count.
constexpr uint32_t kShaderLightShift = 7;
constexpr uint32_t kShaderVariantCount = 9u << kShaderLightShift;

// Where each uniform of a program lives (-1 when the program has none of that name).
struct QlnGlProgram {
    uint32_t id = 0;
    // transformed vertices
    int32_t worldViewProj = -1, worldView = -1, pixelOffset = -1;
    int32_t texMatrix = -1, texSource = -1, texTransform = -1;
    int32_t fogRange = -1; // (start, end)
    int32_t lightType = -1, lightPosition = -1, lightDirection = -1;
    int32_t lightDiffuse = -1, lightSpecular = -1, lightAmbient = -1;
    int32_t lightAttenuation = -1, lightSpot = -1;
    int32_t globalAmbient = -1, colorSources = -1;
    int32_t materialDiffuse = -1, materialAmbient = -1, materialSpecular = -1, materialEmissive = -1;
    int32_t materialPower = -1;
    // pre-transformed vertices
    int32_t screenToNdc = -1;
    // both
    int32_t fogColor = -1;
};

class QlnGlShaders {
public:
    QlnGlShaders() = default;
    QlnGlShaders(const QlnGlShaders&) = delete;
    QlnGlShaders& operator=(const QlnGlShaders&) = delete;
    ~QlnGlShaders() { Release(); }

    // Builds the two everyday programs (plain transformed and plain screen vertices) so that a
    // driver that cannot build them fails at start; false with the reason in Error().
    bool Build();
    // The program for the features, built on first use; null when it cannot be built.
    const QlnGlProgram* Program(uint32_t features);
    // Deletes the programs (the context must still be current).
    void Release();
    const char* Error() const { return error_; }
    // Programs built so far, successfully or not.
    int32_t BuiltCount() const { return builtCount_; }

private:
    bool BuildProgram(QlnGlProgram& program, uint32_t features);

    QlnGlProgram programs_[kShaderVariantCount];
    bool failed_[kShaderVariantCount] = {};
    char error_[512] = {};
    int32_t builtCount_ = 0;
};
