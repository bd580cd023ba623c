// QlnRenderState: the whole state of the 3D layer in one plain struct: render states, texture
// stages, transforms, material, lights and viewport. The device edits it field by field, a state
// block is a copy of it, and before each draw the layer sends OpenGL only what differs.
// Every record here compares field by field (operator== defaulted), never byte by byte: the
// compilers' padding between fields holds anything, and floats compare as numbers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "render/matrix.h"
#include "render/viewport.h"

enum class QlnBlendFactor : uint8_t {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestColor,
    InvDestColor,
    DestAlpha,
    InvDestAlpha
};
// Which triangles are removed, by their winding as seen on the screen (y down).
enum class QlnCullMode : uint8_t { None, CounterClockwise, Clockwise };
enum class QlnFillMode : uint8_t { Point, Wireframe, Solid };
enum class QlnCompare : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class QlnShadeMode : uint8_t { Flat, Gouraud, Phong };
enum class QlnFogMode : uint8_t { None, Linear };
enum class QlnAntialiasMode : uint8_t { None, SortIndependent };
enum class QlnFilter : uint8_t { Point, Linear };
enum class QlnTexCoordSource : uint8_t { Vertex, CameraSpaceNormal };
enum class QlnTexTransform : uint8_t { Disabled, Count2 };
// Where lighting takes a material colour from when colour-vertex is on.
enum class QlnColorSource : uint8_t { Material, VertexDiffuse };
enum class QlnLightType : uint8_t { None, Point, Spot, Directional };

// Arrays of them (or of numbers) compare element by element, the same way.
template <typename T, size_t N>
constexpr bool QlnSameElements(const T (&a)[N], const T (&b)[N])
{
    return std::equal(a, a + N, b);
}

struct QlnStageState {
    uint32_t texture = 0; // OpenGL texture name, 0 = none
    QlnFilter magFilter = QlnFilter::Linear;
    QlnFilter minFilter = QlnFilter::Linear;
    QlnTexCoordSource texCoordSource = QlnTexCoordSource::Vertex;
    QlnTexTransform texTransform = QlnTexTransform::Disabled;
    bool operator==(const QlnStageState&) const = default;
};

// Colours as r, g, b, a floats in the QlnColor record (blue first).
struct QlnMaterial {
    QlnColor diffuse, ambient, specular, emissive;
    float power = 0.0f;
    bool operator==(const QlnMaterial&) const = default;
};

struct QlnLightState {
    QlnLightType type = QlnLightType::None;
    bool enabled = false;
    QlnColor diffuse, specular, ambient;
    QlnVector position;           // world space
    QlnVector direction{0, 0, 1}; // world space, the way the light shines
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    float theta = 0.0f; // inner cone angle (radians, full angle)
    float phi = 0.0f;   // outer cone angle
    bool operator==(const QlnLightState&) const = default;
};

struct QlnRenderState {
    // Render states
    QlnAntialiasMode antialias = QlnAntialiasMode::None;
    bool blendEnable = false;
    QlnBlendFactor srcBlend = QlnBlendFactor::One;
    QlnBlendFactor dstBlend = QlnBlendFactor::Zero;
    QlnCullMode cull = QlnCullMode::CounterClockwise;
    QlnFillMode fill = QlnFillMode::Solid;
    bool fogEnable = false;
    QlnFogMode fogVertexMode = QlnFogMode::None;
    uint32_t fogColor = 0; // packed ARGB
    float fogStart = 0.0f, fogEnd = 1.0f;
    bool zEnable = true;
    bool zWrite = true;
    QlnCompare zFunc = QlnCompare::LessEqual;
    QlnShadeMode shade = QlnShadeMode::Gouraud;
    bool clipping = true;
    bool perspective = true;
    bool lighting = false;
    bool dither = false;
    bool colorVertex = false;
    bool specularEnable = false;
    QlnColorSource diffuseSource = QlnColorSource::Material;
    QlnColorSource specularSource = QlnColorSource::Material;
    QlnColorSource ambientSource = QlnColorSource::Material;
    QlnColorSource emissiveSource = QlnColorSource::Material;
    uint32_t ambient = 0; // packed ARGB global ambient light

    QlnStageState stages[8];

    // Transforms (row-vector matrices); texture[0] is used when stage 0 transforms coordinates
    QlnMatrix world = Identity();
    QlnMatrix view = Identity();
    QlnMatrix projection = Identity();
    QlnMatrix texture[8] = {Identity(), Identity(), Identity(), Identity(),
                            Identity(), Identity(), Identity(), Identity()};

    QlnMaterial material;
    QlnLightState lights[8];
    QlnViewport viewport;

    bool operator==(const QlnRenderState&) const = default;

    static QlnMatrix Identity()
    {
        QlnMatrix m;
        m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
        return m;
    }
};
