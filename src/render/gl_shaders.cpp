#include "render/gl_shaders.h"

#include <cstdio>

#include "render/gl_api.h"

namespace {

// Shared by every stage of a program: how colours are interpolated.
const char* const kCommon = R"GLSL(
#ifdef FLAT
#define INTERP flat
#else
#define INTERP smooth
#endif
)GLSL";

// Transformed vertices. Matrices arrive exactly as the engine stores them (row-major, row
// vectors), which GLSL reads as their transposes acting on column vectors: M * v here is v x M.
const char* const kLitVertexSource = R"GLSL(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColorBytes;  // the packed ARGB word's bytes: b, g, r, a
layout(location = 3) in vec2 aTexCoord;

vec4 VertexColor() { return aColorBytes.bgra; }

uniform mat4 uWorldViewProj;
uniform mat4 uWorldView;
uniform vec2 uPixelOffset;  // half a framebuffer pixel of the viewport, in device coordinates

INTERP out vec4 vColor;
out vec2 vTexCoord;

#ifdef TEXGEN
uniform mat4 uTexMatrix;
uniform int uTexSource;     // 0 the vertex's coordinates, 1 the camera-space normal
uniform int uTexTransform;  // 1 = through uTexMatrix
#endif

#ifdef FOG
uniform vec2 uFogRange;     // start, end
out float vFog;

float FogFactor(float z)
{
    float span = uFogRange.y - uFogRange.x;
    if (span == 0.0)
        return z < uFogRange.y ? 1.0 : 0.0;
    return clamp((uFogRange.y - z) / span, 0.0, 1.0);
}
#endif

#ifdef LIGHTING
#if LIGHT_COUNT > 0
uniform int uLightType[LIGHT_COUNT];          // 1 point, 2 spot, 3 directional
uniform vec3 uLightPosition[LIGHT_COUNT];     // camera space
uniform vec3 uLightDirection[LIGHT_COUNT];    // camera space, unit length, the way the light shines
uniform vec4 uLightDiffuse[LIGHT_COUNT];
uniform vec4 uLightSpecular[LIGHT_COUNT];
uniform vec4 uLightAmbient[LIGHT_COUNT];
uniform vec4 uLightAttenuation[LIGHT_COUNT];  // constant, linear, quadratic, range
uniform vec3 uLightSpot[LIGHT_COUNT];         // cos(inner / 2), cos(outer / 2), falloff
#endif
uniform vec4 uGlobalAmbient;
uniform vec4 uColorSources;         // ambient, diffuse, specular, emissive: 1 = vertex colour
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
#ifdef SPECULAR
INTERP out vec3 vSpecular;
#endif

#if LIGHT_COUNT > 0
float SpotFactor(int i, vec3 toLightDir)
{
    float rho = dot(uLightDirection[i], -toLightDir);
    vec3 cone = uLightSpot[i];
    if (rho > cone.x)
        return 1.0;
    if (rho <= cone.y)
        return 0.0;
    return pow((rho - cone.y) / (cone.x - cone.y), cone.z);
}
#endif

// The classic per-vertex model: emissive + ambient x (global + lights) + diffuse x N.L
// (+ specular when enabled), each light scaled by its attenuation and spot factor.
vec4 Light(vec3 P, vec3 N)
{
    vec4 ambientMaterial = mix(uMaterialAmbient, VertexColor(), uColorSources.x);
    vec4 diffuseMaterial = mix(uMaterialDiffuse, VertexColor(), uColorSources.y);
    vec4 emissiveMaterial = mix(uMaterialEmissive, VertexColor(), uColorSources.w);
    vec3 ambient = uGlobalAmbient.rgb;
    vec3 diffuse = vec3(0.0);
#ifdef SPECULAR
    vec3 specular = vec3(0.0);
#endif
#if LIGHT_COUNT > 0
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 L = -uLightDirection[i];
        float scale = 1.0;
#ifndef DIRECTIONAL
        if (uLightType[i] != 3) {
            vec3 toLight = uLightPosition[i] - P;
            float d = length(toLight);
            if (d > uLightAttenuation[i].w)
                continue;
            L = d > 0.0 ? toLight / d : vec3(0.0, 0.0, -1.0);
            vec3 a = uLightAttenuation[i].xyz;
            float denominator = a.x + a.y * d + a.z * d * d;
            scale = denominator > 0.0 ? 1.0 / denominator : 1.0;
            if (uLightType[i] == 2)
                scale *= SpotFactor(i, L);
        }
#endif
        ambient += uLightAmbient[i].rgb * scale;
        float nl = clamp(dot(N, L), 0.0, 1.0);
        diffuse += uLightDiffuse[i].rgb * (nl * scale);
#ifdef SPECULAR
        if (nl > 0.0) {
            vec3 H = normalize(normalize(-P) + L);
            float nh = max(dot(N, H), 0.0);
            float highlight = uMaterialPower > 0.0 ? pow(nh, uMaterialPower) : 1.0;
            specular += uLightSpecular[i].rgb * (highlight * scale);
        }
#endif
    }
#endif
#ifdef SPECULAR
    vec4 specularMaterial = mix(uMaterialSpecular, VertexColor(), uColorSources.z);
    vSpecular = clamp(specularMaterial.rgb * specular, 0.0, 1.0);
#endif
    vec3 colour = emissiveMaterial.rgb + ambientMaterial.rgb * ambient + diffuseMaterial.rgb * diffuse;
    return vec4(clamp(colour, 0.0, 1.0), diffuseMaterial.a);
}
#endif

void main()
{
    vec4 clip = uWorldViewProj * vec4(aPosition, 1.0);
    // The framebuffer keeps the target's top row first, so y is turned over; projected depth
    // runs 0..w and OpenGL clips -w..w. Pixel centres move onto integer screen coordinates.
    gl_Position = vec4(clip.x + uPixelOffset.x * clip.w, uPixelOffset.y * clip.w - clip.y, 2.0 * clip.z - clip.w, clip.w);
#if (defined(LIGHTING) && (!defined(DIRECTIONAL) || defined(SPECULAR))) || defined(FOG)
    vec3 P = (uWorldView * vec4(aPosition, 1.0)).xyz;
#else
    vec3 P = vec3(0.0);
#endif
#if defined(LIGHTING) || defined(TEXGEN)
    vec3 N = mat3(uWorldView) * aNormal;  // not renormalised, as the fixed pipeline does
#endif
#ifdef LIGHTING
    vColor = Light(P, N);
#else
    vColor = VertexColor();
#endif
#ifdef TEXGEN
    vec4 coordinates = uTexSource == 1 ? vec4(N, 1.0) : vec4(aTexCoord, 1.0, 1.0);
    if (uTexTransform != 0)
        coordinates = uTexMatrix * coordinates;
    vTexCoord = coordinates.xy;
#else
    vTexCoord = aTexCoord;
#endif
#ifdef FOG
    vFog = FogFactor(P.z);
#endif
}
)GLSL";

// Pre-transformed vertices: target pixels to normalised device coordinates of the current
// viewport, with w = 1 / rhw for perspective-correct interpolation. Not lit, not fogged.
const char* const kScreenVertexSource = R"GLSL(
layout(location = 0) in vec4 aPosition;  // x, y, z, reciprocal w
layout(location = 2) in vec4 aColorBytes;  // b, g, r, a
layout(location = 3) in vec2 aTexCoord;

uniform vec4 uScreenToNdc;  // scale x, scale y, offset x, offset y

INTERP out vec4 vColor;
out vec2 vTexCoord;

void main()
{
    float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
    vec2 ndc = aPosition.xy * uScreenToNdc.xy + uScreenToNdc.zw;
    gl_Position = vec4(ndc, 2.0 * aPosition.z - 1.0, 1.0) * w;
    vColor = aColorBytes.bgra;
    vTexCoord = aTexCoord;
}
)GLSL";

// Stage 0: colour = texture x diffuse, alpha = texture alpha x diffuse alpha (a white texel is
// bound when no texture is), then specular and fog.
const char* const kFragmentSource = R"GLSL(
uniform sampler2D uTexture;

INTERP in vec4 vColor;
in vec2 vTexCoord;
#ifdef SPECULAR
INTERP in vec3 vSpecular;
#endif
#ifdef FOG
uniform vec3 uFogColor;
in float vFog;
#endif

out vec4 fragColor;

void main()
{
    vec4 colour = texture(uTexture, vTexCoord) * vColor;
#ifdef SPECULAR
    colour.rgb = min(colour.rgb + vSpecular, vec3(1.0));
#endif
#ifdef FOG
    colour.rgb = mix(uFogColor, colour.rgb, vFog);
#endif
    fragColor = colour;
}
)GLSL";

// The #define lines for a feature set; pre-transformed vertices take only the flat feature.
void Defines(uint32_t features, char* out, size_t size)
{
    const bool screen = (features & kShaderScreen) != 0;
    const bool lighting = !screen && (features & kShaderLighting);
    std::snprintf(out, size, "#define LIGHT_COUNT %u\n%s%s%s%s%s%s", features >> kShaderLightShift,
                  (features & kShaderFlat) ? "#define FLAT\n" : "", lighting ? "#define LIGHTING\n" : "",
                  lighting && (features & kShaderDirectional) ? "#define DIRECTIONAL\n" : "",
                  lighting && (features & kShaderSpecular) ? "#define SPECULAR\n" : "",
                  !screen && (features & kShaderFog) ? "#define FOG\n" : "",
                  !screen && (features & kShaderTexGen) ? "#define TEXGEN\n" : "");
}

bool Compile(GLuint shader, const char* defines, const char* body, char* error, size_t errorSize)
{
    const char* sources[] = {kQlnGlslPrologue, defines, kCommon, body};
    glShaderSource(shader, 4, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
        glGetShaderInfoLog(shader, static_cast<GLsizei>(errorSize), nullptr, error);
    return ok == GL_TRUE;
}

void FindUniforms(QlnGlProgram& p)
{
    auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.worldViewProj = at("uWorldViewProj");
    p.worldView = at("uWorldView");
    p.pixelOffset = at("uPixelOffset");
    p.texMatrix = at("uTexMatrix");
    p.texSource = at("uTexSource");
    p.texTransform = at("uTexTransform");
    p.fogRange = at("uFogRange");
    p.lightType = at("uLightType");
    p.lightPosition = at("uLightPosition");
    p.lightDirection = at("uLightDirection");
    p.lightDiffuse = at("uLightDiffuse");
    p.lightSpecular = at("uLightSpecular");
    p.lightAmbient = at("uLightAmbient");
    p.lightAttenuation = at("uLightAttenuation");
    p.lightSpot = at("uLightSpot");
    p.globalAmbient = at("uGlobalAmbient");
    p.colorSources = at("uColorSources");
    p.materialDiffuse = at("uMaterialDiffuse");
    p.materialAmbient = at("uMaterialAmbient");
    p.materialSpecular = at("uMaterialSpecular");
    p.materialEmissive = at("uMaterialEmissive");
    p.materialPower = at("uMaterialPower");
    p.screenToNdc = at("uScreenToNdc");
    p.fogColor = at("uFogColor");
}

} // namespace

void QlnGlShaders::Release()
{
    for (uint32_t i = 0; i < kShaderVariantCount; ++i) {
        if (programs_[i].id)
            glDeleteProgram(programs_[i].id);
        programs_[i] = QlnGlProgram{};
        failed_[i] = false;
    }
}

bool QlnGlShaders::Build() { return Program(0) && Program(kShaderScreen); }

const QlnGlProgram* QlnGlShaders::Program(uint32_t features)
{
    if (features >= kShaderVariantCount)
        return nullptr;
    if (features & kShaderScreen)
        features &= kShaderScreen | kShaderFlat; // the rest do not apply to screen vertices
    if (!(features & kShaderLighting))
        features &= (1u << kShaderLightShift) - 1;
    QlnGlProgram& program = programs_[features];
    if (program.id)
        return &program;
    if (failed_[features] || !BuildProgram(program, features)) {
        failed_[features] = true;
        return nullptr;
    }
    return &program;
}

bool QlnGlShaders::BuildProgram(QlnGlProgram& program, uint32_t features)
{
    ++builtCount_;
    char defines[160];
    Defines(features, defines, sizeof defines);
    const char* vertexSource = (features & kShaderScreen) ? kScreenVertexSource : kLitVertexSource;
    GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    bool ok = Compile(vertex, defines, vertexSource, error_, sizeof error_)
        && Compile(fragment, defines, kFragmentSource, error_, sizeof error_);
    GLuint id = 0;
    if (ok) {
        id = glCreateProgram();
        glAttachShader(id, vertex);
        glAttachShader(id, fragment);
        glLinkProgram(id);
        GLint linked = GL_FALSE;
        glGetProgramiv(id, GL_LINK_STATUS, &linked);
        ok = linked == GL_TRUE;
        if (!ok) {
            glGetProgramInfoLog(id, sizeof error_, nullptr, error_);
            glDeleteProgram(id);
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!ok)
        return false;
    program.id = id;
    FindUniforms(program);
    // The sampler is unit 0 for good; set it while this program is bound, then put back the
    // caller's program.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTexture"), 0);
    glUseProgram(static_cast<GLuint>(previous));
    return true;
}
