#include "render/gl_constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "render/gl_api.h"
#include "render/trigonometry.h"

namespace {

// ARGB word to r, g, b, a in 0..1.
void UnpackArgb(uint32_t argb, float out[4])
{
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

void SetColor(GLint location, const QlnColor& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

} // namespace

void QlnGlConstants::RefreshLit(const QlnRenderState& state, const int32_t rect[4])
{
    RefreshTransforms(state, rect);
    RefreshTexCoords(state);
    RefreshFog(state);
    RefreshLighting(state);
    litValid_ = true;
}

// Pixel centres sit on integer screen coordinates for transformed vertices too: the vertex
// shader moves them by half a framebuffer pixel of the viewport, as the screen mapping does.
void QlnGlConstants::RefreshTransforms(const QlnRenderState& s, const int32_t rect[4])
{
    const float offset[2] = {rect[2] > 0 ? 1.0f / static_cast<float>(rect[2]) : 0.0f,
                             rect[3] > 0 ? 1.0f / static_cast<float>(rect[3]) : 0.0f};
    if (!litValid_ || !QlnSameElements(offset, pixelOffset_)) {
        std::memcpy(pixelOffset_, offset, sizeof offset);
        ++viewportSerial_;
    }
    if (litValid_ && s.world == world_ && s.view == view_ && s.projection == projection_)
        return;
    world_ = s.world;
    view_ = s.view;
    projection_ = s.projection;
    Multiply(worldView_, s.world, s.view);
    Multiply(worldViewProj_, worldView_, s.projection);
    ++transformSerial_;
}

void QlnGlConstants::RefreshTexCoords(const QlnRenderState& s)
{
    const QlnStageState& stage = s.stages[0];
    if (litValid_ && stage.texCoordSource == texSource_ && stage.texTransform == texTransform_
        && s.texture[0] == texMatrix_)
        return;
    texSource_ = stage.texCoordSource;
    texTransform_ = stage.texTransform;
    texMatrix_ = s.texture[0];
    ++texCoordSerial_;
}

void QlnGlConstants::RefreshFog(const QlnRenderState& s)
{
    if (litValid_ && s.fogStart == fogStart_ && s.fogEnd == fogEnd_ && s.fogColor == fogColor_)
        return;
    fogStart_ = s.fogStart;
    fogEnd_ = s.fogEnd;
    fogColor_ = s.fogColor;
    ++fogSerial_;
}

// Lights and material matter only while lighting is on; the view takes part because lights are
// sent in camera space.
void QlnGlConstants::RefreshLighting(const QlnRenderState& s)
{
    const QlnColorSource sources[4] = {s.ambientSource, s.diffuseSource, s.specularSource, s.emissiveSource};
    const bool same = s.lighting == lighting_
        && (!s.lighting
            || (QlnSameElements(s.lights, lights_) && s.material == material_ && s.ambient == ambient_
                && s.colorVertex == colorVertex_ && QlnSameElements(sources, sources_) && s.view == lightView_));
    if (litValid_ && same)
        return;
    lighting_ = s.lighting;
    std::copy(std::begin(s.lights), std::end(s.lights), lights_);
    material_ = s.material;
    ambient_ = s.ambient;
    colorVertex_ = s.colorVertex;
    std::memcpy(sources_, sources, sizeof sources);
    lightView_ = s.view;
    ++lightingSerial_;
}

// Pixel centres sit on integer target coordinates: shift by half a framebuffer pixel. With the
// top row first, an edge through a row of pixel centres then keeps the pixels below it, as the
// top-left fill rule the show's coordinates were written for does.
void QlnGlConstants::RefreshScreen(const int32_t rect[4], float scaleX, float scaleY)
{
    float ndc[4] = {0, 0, 0, 0};
    if (rect[2] > 0 && rect[3] > 0) {
        const float w = static_cast<float>(rect[2]), h = static_cast<float>(rect[3]);
        ndc[0] = 2.0f * scaleX / w;
        ndc[1] = 2.0f * scaleY / h;
        ndc[2] = 2.0f * (0.5f - static_cast<float>(rect[0])) / w - 1.0f;
        ndc[3] = 2.0f * (0.5f - static_cast<float>(rect[1])) / h - 1.0f;
    }
    if (screenValid_ && QlnSameElements(ndc, screenToNdc_))
        return;
    std::memcpy(screenToNdc_, ndc, sizeof ndc);
    ++screenSerial_;
    screenValid_ = true;
}

int32_t QlnGlConstants::UploadLit(const QlnGlProgram& p, uint32_t features, Mirror& mirror) const
{
    int32_t sent = 0;
    if (mirror.transform != transformSerial_) {
        glUniformMatrix4fv(p.worldViewProj, 1, GL_FALSE, worldViewProj_.m);
        // Without lighting, fog or generated texture coordinates a program has no camera space
        // (no location): on the web every call, used or not, crosses to the browser's GL.
        if (p.worldView >= 0)
            glUniformMatrix4fv(p.worldView, 1, GL_FALSE, worldView_.m);
        mirror.transform = transformSerial_;
        ++sent;
    }
    // The pixel offset follows the viewport alone, which changes far less often than the world.
    if (mirror.viewport != viewportSerial_) {
        glUniform2f(p.pixelOffset, pixelOffset_[0], pixelOffset_[1]);
        mirror.viewport = viewportSerial_;
        ++sent;
    }
    if ((features & kShaderTexGen) && mirror.texCoord != texCoordSerial_) {
        glUniform1i(p.texSource, texSource_ == QlnTexCoordSource::CameraSpaceNormal ? 1 : 0);
        glUniform1i(p.texTransform, texTransform_ == QlnTexTransform::Count2 ? 1 : 0);
        glUniformMatrix4fv(p.texMatrix, 1, GL_FALSE, texMatrix_.m);
        mirror.texCoord = texCoordSerial_;
        ++sent;
    }
    if ((features & kShaderFog) && mirror.fog != fogSerial_) {
        float colour[4];
        UnpackArgb(fogColor_, colour);
        glUniform2f(p.fogRange, fogStart_, fogEnd_);
        glUniform3f(p.fogColor, colour[0], colour[1], colour[2]);
        mirror.fog = fogSerial_;
        ++sent;
    }
    if ((features & kShaderLighting) && mirror.lighting != lightingSerial_) {
        UploadLights(p);
        mirror.lighting = lightingSerial_;
        ++sent;
    }
    return sent;
}

int32_t QlnGlConstants::UploadScreen(const QlnGlProgram& p, Mirror& mirror) const
{
    if (mirror.screen == screenSerial_)
        return 0;
    glUniform4f(p.screenToNdc, screenToNdc_[0], screenToNdc_[1], screenToNdc_[2], screenToNdc_[3]);
    mirror.screen = screenSerial_;
    return 1;
}

// Enabled lights in index order, taken into camera space by the view matrix; the program was
// built for exactly this many.
void QlnGlConstants::UploadLights(const QlnGlProgram& p) const
{
    GLint types[kShaderLightCount];
    float positions[kShaderLightCount][3], directions[kShaderLightCount][3], spot[kShaderLightCount][3];
    float diffuse[kShaderLightCount][4], specular[kShaderLightCount][4], ambient[kShaderLightCount][4];
    float attenuation[kShaderLightCount][4];
    int32_t count = 0;
    for (const QlnLightState& light : lights_) {
        if (!light.enabled || light.type == QlnLightType::None)
            continue;
        const QlnVector position = TransformPoint(light.position, lightView_);
        const QlnVector direction = Normalize(TransformNormal(light.direction, lightView_));
        types[count] = light.type == QlnLightType::Point ? 1 : light.type == QlnLightType::Spot ? 2 : 3;
        const float values[][4] = {
            {position.x, position.y, position.z, 0},
            {direction.x, direction.y, direction.z, 0},
            {Cosine(light.theta * 0.5f), Cosine(light.phi * 0.5f), light.falloff, 0},
            {light.diffuse.r, light.diffuse.g, light.diffuse.b, light.diffuse.a},
            {light.specular.r, light.specular.g, light.specular.b, light.specular.a},
            {light.ambient.r, light.ambient.g, light.ambient.b, light.ambient.a},
            {light.attenuation0, light.attenuation1, light.attenuation2, light.range},
        };
        std::memcpy(positions[count], values[0], sizeof positions[count]);
        std::memcpy(directions[count], values[1], sizeof directions[count]);
        std::memcpy(spot[count], values[2], sizeof spot[count]);
        std::memcpy(diffuse[count], values[3], sizeof diffuse[count]);
        std::memcpy(specular[count], values[4], sizeof specular[count]);
        std::memcpy(ambient[count], values[5], sizeof ambient[count]);
        std::memcpy(attenuation[count], values[6], sizeof attenuation[count]);
        ++count;
    }
    if (count > 0) {
        glUniform1iv(p.lightType, count, types);
        glUniform3fv(p.lightPosition, count, &positions[0][0]);
        glUniform3fv(p.lightDirection, count, &directions[0][0]);
        glUniform3fv(p.lightSpot, count, &spot[0][0]);
        glUniform4fv(p.lightDiffuse, count, &diffuse[0][0]);
        glUniform4fv(p.lightSpecular, count, &specular[0][0]);
        glUniform4fv(p.lightAmbient, count, &ambient[0][0]);
        glUniform4fv(p.lightAttenuation, count, &attenuation[0][0]);
    }
    float global[4];
    UnpackArgb(ambient_, global);
    glUniform4fv(p.globalAmbient, 1, global);
    auto fromVertex = [&](int32_t i) {
        return colorVertex_ && sources_[i] == QlnColorSource::VertexDiffuse ? 1.0f : 0.0f;
    };
    glUniform4f(p.colorSources, fromVertex(0), fromVertex(1), fromVertex(2), fromVertex(3));
    SetColor(p.materialDiffuse, material_.diffuse);
    SetColor(p.materialAmbient, material_.ambient);
    SetColor(p.materialSpecular, material_.specular);
    SetColor(p.materialEmissive, material_.emissive);
    glUniform1f(p.materialPower, material_.power);
}
