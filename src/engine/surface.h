// QlnSurface: the material of mesh triangles and particle systems: four colours with levels
// that become the device material, a flag word that selects culling, blending and texturing,
// and two texture slots. Applied whenever a mesh's batch changes surface.
#pragma once

#include "engine/object.h"
#include "render/matrix.h"

#include <cstdint>

class QlnTexture;

// Surface flag bits.
constexpr int32_t kQlnSurfaceDoubleSided = 1;
constexpr int32_t kQlnSurfaceAdditive = 2;   // drawn in the second mesh pass
constexpr int32_t kQlnSurfaceAlphaBlend = 4; // ignored when additive
constexpr int32_t kQlnSurfaceColorTexture = 8;
constexpr int32_t kQlnSurfaceEnvironment = 16;     // ignored when the colour texture bit is set
constexpr int32_t kQlnSurfaceFaceCoordinates = 32; // the mesh uses each face's u, v

class QlnSurface : public QlnNamedObject {
public:
    explicit QlnSurface(const char* name = nullptr);
    ~QlnSurface() override;

    int32_t Flags() const { return flags_; }
    void SetFlags(int32_t flags) { flags_ = flags; }
    bool IsAdditive() const { return (flags_ & kQlnSurfaceAdditive) != 0; }

    const QlnColor& AmbientColor() const { return ambientColor_; }
    void SetAmbientColor(const QlnColor& colour) { ambientColor_ = colour; }
    float AmbientLevel() const { return ambientLevel_; }
    void SetAmbientLevel(float level) { ambientLevel_ = level; }
    const QlnColor& DiffuseColor() const { return diffuseColor_; }
    void SetDiffuseColor(const QlnColor& colour) { diffuseColor_ = colour; }
    float DiffuseLevel() const { return diffuseLevel_; }
    void SetDiffuseLevel(float level) { diffuseLevel_ = level; }
    const QlnColor& EmissiveColor() const { return emissiveColor_; }
    void SetEmissiveColor(const QlnColor& colour) { emissiveColor_ = colour; }
    float EmissiveLevel() const { return emissiveLevel_; }
    void SetEmissiveLevel(float level) { emissiveLevel_ = level; }
    const QlnColor& SpecularColor() const { return specularColor_; }
    void SetSpecularColor(const QlnColor& colour) { specularColor_ = colour; }
    float SpecularLevel() const { return specularLevel_; }
    void SetSpecularLevel(float level) { specularLevel_ = level; }

    QlnTexture* ColorTexture() const { return colorTexture_.Get(); }
    // Holds a reference to the texture (or none), dropping the one it held.
    void SetColorTexture(QlnTexture* texture);
    QlnTexture* EnvironmentTexture() const { return environmentTexture_.Get(); }
    void SetEnvironmentTexture(QlnTexture* texture);

    // Sets the current device's material, culling, blending and stage-0 texture from this surface.
    void Apply() const;

private:
    void ApplyTexture() const;

    int32_t flags_ = 0;
    QlnColor ambientColor_{1, 1, 1, 1};
    float ambientLevel_ = 1;
    QlnColor diffuseColor_{1, 1, 1, 1};
    float diffuseLevel_ = 1;
    QlnColor emissiveColor_{1, 1, 1, 1};
    float emissiveLevel_ = 1;
    QlnColor specularColor_{1, 1, 1, 1};
    float specularLevel_ = 1;
    QlnRef<QlnTexture> colorTexture_;
    QlnRef<QlnTexture> environmentTexture_;
};
