#include "render/device.h"

#include <cmath>

#include "render/trigonometry.h"

#ifndef __EMSCRIPTEN__
#include <SDL2/SDL.h>
#endif

#include "platform/console.h"
#include "platform/window.h"
#include "render/device_info.h"
#include "render/gl_context.h"
#include "render/gl_layer.h"
#include "render/image.h"
#include "render/shader_table.h"
#include "render/sphere_visibility.h"

namespace {

QlnDevice* currentDevice = nullptr;

const char* const kConsoleTitle = "Quellon 3D engine console";
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
const QlnFrameStats kNoStats{};

// Sets a two-valued state when value is 0 or 1; other values change nothing.
void SetFlag(bool& field, int32_t value)
{
    if (value == 0 || value == 1)
        field = value == 1;
}

QlnColor WithoutAlpha(const QlnColor& colour)
{
    QlnColor c = colour;
    c.a = 0.0f;
    return c;
}

} // namespace

QlnDevice::QlnDevice() = default;

QlnDevice::~QlnDevice() { Shutdown(); }

QlnDevice* QlnDevice::Current() { return currentDevice; }

bool QlnDevice::InitDefault(int32_t width, int32_t height, int32_t bits, int32_t mode, QlnWindow* window)
{
    return Init(nullptr, width, height, bits, mode, window);
}

bool QlnDevice::Init(const QlnDeviceInfo* entry, int32_t width, int32_t height, int32_t bits, int32_t mode,
                     QlnWindow* window)
{
    Shutdown();
    window_ = window;
    console_ = new QlnConsole(500, 200, 3, kConsoleTitle);
    console_->Print("Initializing Direct-3D device");
    SDL_Window* handle = window ? window->Handle() : nullptr;
#ifndef __EMSCRIPTEN__ // the page has one canvas and no displays to choose from
    if (handle && entry) {
        const int display = static_cast<int>(entry->Index());
        SDL_SetWindowPosition(handle, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
#endif
    if (handle && !(mode & kDeviceWindowed))
        window->SetFullscreen(true);
    QlnGlLayer* layer = handle ? QlnGlLayer::Create(QlnGlContext::CreateForWindow(handle), width, height, 1) : nullptr;
    return InitLayer(layer);
}

bool QlnDevice::InitOffscreen(int32_t width, int32_t height, int32_t scale)
{
    Shutdown();
    window_ = nullptr;
    console_ = new QlnConsole(500, 200, 3, kConsoleTitle);
    console_->Print("Initializing Direct-3D device");
    return InitLayer(QlnGlLayer::Create(QlnGlContext::CreateOffscreen(), width, height, scale));
}

bool QlnDevice::InitLayer(QlnGlLayer* layer)
{
    if (!layer) {
        console_->Print("Direct-3D device init failed.");
        return false;
    }
    console_->Print("Direct-3D device init ok.");
    layer_ = layer;
    layer_->SetClearColor(0);
    layer_->SetClearDepth(1.0f);
    layer_->Clear(kLayerClearTarget | kLayerClearDepth);
    layer_->UpdateFrame(true);

    stateDepth_ = 0;
    for (int32_t& block : stateBlocks_) {
        block = layer_->CreateStateBlock();
        if (!block)
            return false;
    }
    ResetStates();
    PushState();
    console_->Print("Device width: %d", window_ ? window_->OuterWidth() : layer_->TargetWidth());
    console_->Print("Device height: %d", window_ ? window_->OuterHeight() : layer_->TargetHeight());
    currentDevice = this;
    return true;
}

void QlnDevice::Shutdown()
{
    if (layer_) {
        layer_->MakeCurrent();
        for (int32_t& block : stateBlocks_) {
            if (block)
                layer_->DeleteStateBlock(block);
            block = 0;
        }
        delete layer_;
        layer_ = nullptr;
    }
    stateDepth_ = 0;
    if (console_) {
        console_->Release();
        console_ = nullptr;
    }
    // Only this device's own registration: another device that is current stays so.
    if (currentDevice == this)
        currentDevice = nullptr;
}

void QlnDevice::ResetStates()
{
    for (int32_t stage = 0; stage < kTextureStageCount; ++stage) {
        SetTexture(static_cast<QlnTextureSurface*>(nullptr), stage);
        SetStageMode(StageMode::Filter, kFilterBilinear, stage);
        SetStageMode(StageMode::EnvironmentMap, kEnvironmentMapOff, stage);
    }
    SetMode(RenderMode::Antialias, kAntialiasNone);
    SetMode(RenderMode::Blend, kBlendOff);
    SetMode(RenderMode::Cull, kCullCounterClockwise);
    SetMode(RenderMode::Fill, kFillSolid);
    SetMode(RenderMode::Fog, kFogOff);
    SetMode(RenderMode::ZBuffer, kZBufferOn);
    SetMode(RenderMode::ZWrite, kZWriteOn);
    SetMode(RenderMode::ZFunc, kZFuncLessEqual);
    SetMode(RenderMode::Shade, kShadeGouraud);
    SetMode(RenderMode::Clipping, kClippingOn);
    SetMode(RenderMode::Perspective, kPerspectiveOn);
    SetMode(RenderMode::Lighting, kLightingOff);
    SetMode(RenderMode::Dither, kDitherOn);
    QlnRenderState& s = layer_->State();
    s.colorVertex = false;
    s.diffuseSource = s.specularSource = s.ambientSource = s.emissiveSource = QlnColorSource::Material;
    s.specularEnable = false;
}

void QlnDevice::Clear(int32_t flags, const QlnColor* colour)
{
    if (!layer_ || !drawing_)
        return;
    layer_->SetClearColor(colour ? PackColor(*colour) : kOpaqueBlack);
    // Either bit clears both: parts that pass the depth flag alone rely on the colour fill.
    if (flags & (kClearTarget | kClearDepth))
        layer_->Clear(kLayerClearTarget | kLayerClearDepth);
}

void QlnDevice::ClearDepth()
{
    if (layer_ && drawing_)
        layer_->Clear(kLayerClearDepth);
}

void QlnDevice::Present(int32_t flags)
{
    if (layer_ && drawing_)
        layer_->UpdateFrame((flags & kPresentOnVerticalBlank) != 0);
}

// OpenGL needs no scene brackets; they stay as the points where a frame's drawing begins and ends.
void QlnDevice::BeginScene() {}
void QlnDevice::EndScene() {}

void QlnDevice::PushState()
{
    if (!layer_)
        return;
    layer_->CaptureStateBlock(stateBlocks_[stateDepth_]);
    if (stateDepth_ <= kStateBlockCount - 2)
        ++stateDepth_;
}

void QlnDevice::PopState()
{
    if (!layer_ || stateDepth_ <= 0)
        return;
    layer_->ApplyStateBlock(stateBlocks_[stateDepth_ - 1]);
    --stateDepth_;
}

void QlnDevice::SetMode(RenderMode what, int32_t value)
{
    if (!layer_)
        return;
    QlnRenderState& s = layer_->State();
    switch (what) {
    case RenderMode::Antialias:
        if (value == kAntialiasNone || value == kAntialiasSortIndependent)
            s.antialias =
                value == kAntialiasSortIndependent ? QlnAntialiasMode::SortIndependent : QlnAntialiasMode::None;
        break;
    case RenderMode::Blend:
        if (value == kBlendOff) {
            s.blendEnable = false;
        } else if (value == kBlendAdditive) {
            s.blendEnable = true;
            s.srcBlend = QlnBlendFactor::SrcColor;
            s.dstBlend = QlnBlendFactor::One;
        } else if (value == kBlendAlpha || value == kBlendAlphaOther) {
            s.blendEnable = true;
            s.srcBlend = QlnBlendFactor::SrcAlpha;
            s.dstBlend = QlnBlendFactor::InvSrcAlpha;
        }
        break;
    case RenderMode::Cull:
        // The values run in QlnCullMode's order.
        if (value >= kCullNone && value <= kCullClockwise)
            s.cull = static_cast<QlnCullMode>(value);
        break;
    case RenderMode::Fill:
        if (value == kFillSolid)
            s.fill = QlnFillMode::Solid;
        else if (value == kFillPoints)
            s.fill = QlnFillMode::Point;
        else if (value == kFillWireframe)
            s.fill = QlnFillMode::Wireframe;
        break;
    case RenderMode::Fog:
        SetFlag(s.fogEnable, value);
        if (value == kFogLinear)
            s.fogVertexMode = QlnFogMode::Linear;
        break;
    case RenderMode::ZBuffer:
        if (value == kZBufferOff || value == kZBufferOn) {
            s.zEnable = s.zWrite = value == kZBufferOn;
            s.zFunc = value == kZBufferOn ? QlnCompare::LessEqual : QlnCompare::Always;
        }
        break;
    case RenderMode::ZWrite: SetFlag(s.zWrite, value); break;
    case RenderMode::ZFunc:
        // The values run in QlnCompare's order.
        if (value >= kZFuncNever && value <= kZFuncAlways)
            s.zFunc = static_cast<QlnCompare>(value);
        break;
    case RenderMode::Shade:
        // The values run in QlnShadeMode's order, from 1.
        if (value >= kShadeFlat && value <= kShadePhong)
            s.shade = static_cast<QlnShadeMode>(value - kShadeFlat);
        break;
    case RenderMode::Clipping: SetFlag(s.clipping, value); break;
    case RenderMode::Perspective: SetFlag(s.perspective, value); break;
    case RenderMode::Lighting: SetFlag(s.lighting, value); break;
    case RenderMode::Dither: SetFlag(s.dither, value); break;
    }
}

void QlnDevice::SetStageMode(StageMode what, int32_t value, int32_t stage)
{
    if (!layer_ || stage < 0 || stage >= kTextureStageCount)
        return;
    QlnRenderState& s = layer_->State();
    QlnStageState& st = s.stages[stage];
    if (what == StageMode::Filter && (value == kFilterPoint || value == kFilterBilinear)) {
        st.magFilter = st.minFilter = value == kFilterBilinear ? QlnFilter::Linear : QlnFilter::Point;
    } else if (what == StageMode::EnvironmentMap && value == kEnvironmentMapOff) {
        st.texCoordSource = QlnTexCoordSource::Vertex;
        st.texTransform = QlnTexTransform::Disabled;
        s.texture[0] = QlnRenderState::Identity();
    } else if (what == StageMode::EnvironmentMap && value == kEnvironmentMapNormal) {
        // n x 0.5 + 0.5: a unit camera-space normal lands in 0..1.
        st.texCoordSource = QlnTexCoordSource::CameraSpaceNormal;
        st.texTransform = QlnTexTransform::Count2;
        QlnMatrix m;
        m.m[0] = m.m[5] = m.m[10] = 0.5f;
        m.m[12] = m.m[13] = m.m[14] = 0.5f;
        m.m[15] = 1.0f;
        s.texture[0] = m;
    }
}

void QlnDevice::SetTexture(const QlnImage* image, int32_t stage)
{
    SetTexture(image ? image->Texture() : nullptr, stage);
}

void QlnDevice::SetTexture(QlnTextureSurface* texture, int32_t stage)
{
    if (layer_ && stage >= 0 && stage < kTextureStageCount)
        layer_->State().stages[stage].texture = texture ? texture->Name() : 0;
}

QlnTextureSurface* QlnDevice::CreateTexture(int32_t& width, int32_t& height, QlnPixelFormat& format)
{
    return layer_ ? layer_->CreateTexture(width, height, format) : nullptr;
}

void QlnDevice::SetMaterial(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& emissive,
                            const QlnColor& specular, float power)
{
    if (layer_)
        layer_->State().material = QlnMaterial{diffuse, ambient, specular, emissive, power};
}

void QlnDevice::SetAmbient(const QlnColor& colour)
{
    if (layer_)
        layer_->State().ambient = PackColor(colour);
}

namespace {

// The fields every kind of light sets alike: its kind, on, and its colours without alpha.
QlnLightState EnabledLight(QlnLightType type, const QlnColor& ambient, const QlnColor& diffuse,
                           const QlnColor& specular)
{
    QlnLightState light;
    light.type = type;
    light.enabled = true;
    light.ambient = WithoutAlpha(ambient);
    light.diffuse = WithoutAlpha(diffuse);
    light.specular = WithoutAlpha(specular);
    return light;
}

} // namespace

void QlnDevice::SetPointLight(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& specular,
                              const QlnVector& position, const QlnVector& direction, float range, float, int32_t index)
{
    if (!layer_ || index < 0 || index >= kLightCount)
        return;
    QlnLightState light = EnabledLight(QlnLightType::Point, ambient, diffuse, specular);
    light.position = position;
    light.direction = direction;
    light.range = range;
    light.attenuation0 = 0.6f;
    light.attenuation1 = 0.9f;
    light.attenuation2 = 0.1f;
    layer_->State().lights[index] = light;
}

void QlnDevice::SetSpotLight(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& specular,
                             const QlnVector& position, const QlnVector& direction, float range, float, float, float,
                             int32_t index)
{
    if (!layer_ || index < 0 || index >= kLightCount)
        return;
    QlnLightState light = EnabledLight(QlnLightType::Spot, ambient, diffuse, specular);
    light.position = position;
    light.direction = direction;
    light.range = range;
    light.falloff = 8.0f;
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.6f;
    light.attenuation2 = 0.1f;
    light.theta = 0.8f;
    light.phi = 1.0f;
    layer_->State().lights[index] = light;
}

void QlnDevice::SetDirectionalLight(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& specular,
                                    const QlnVector&, const QlnVector& direction, float, float, int32_t index)
{
    if (!layer_ || index < 0 || index >= kLightCount)
        return;
    QlnLightState light = EnabledLight(QlnLightType::Directional, ambient, diffuse, specular);
    light.direction = direction;
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.6f;
    light.attenuation2 = 0.1f;
    layer_->State().lights[index] = light;
}

void QlnDevice::SetFogColor(const QlnColor& colour)
{
    if (layer_)
        layer_->State().fogColor = PackColor(colour);
}

void QlnDevice::SetFogStart(float start)
{
    if (layer_)
        layer_->State().fogStart = start;
}

void QlnDevice::SetFogEnd(float end)
{
    if (layer_)
        layer_->State().fogEnd = end;
}

void QlnDevice::SetWorldMatrix(const QlnMatrix& matrix)
{
    if (layer_)
        layer_->State().world = matrix;
}

void QlnDevice::SetViewMatrix(const QlnMatrix& matrix)
{
    if (layer_)
        layer_->State().view = matrix;
}

QlnMatrix QlnDevice::GetViewMatrix() const { return layer_ ? layer_->State().view : QlnRenderState::Identity(); }

QlnMatrix QlnDevice::GetWorldMatrix() const { return layer_ ? layer_->State().world : QlnRenderState::Identity(); }

QlnMatrix QlnDevice::GetProjectionMatrix() const
{
    return layer_ ? layer_->State().projection : QlnRenderState::Identity();
}

void QlnDevice::SetProjection(float nearPlane, float farPlane, float fieldOfView, float aspect)
{
    if (!layer_)
        return;
    const float c = Cosine(fieldOfView / 2.0f) / Sine(fieldOfView / 2.0f);
    QlnMatrix m;
    m.m[0] = c * aspect;
    m.m[5] = c;
    m.m[10] = farPlane / (farPlane - nearPlane);
    m.m[11] = 1.0f;
    m.m[14] = -nearPlane * farPlane / (farPlane - nearPlane);
    layer_->State().projection = m;
}

bool QlnDevice::IsSphereVisible(float radius, const QlnVector& centre) const
{
    if (!layer_)
        return false;
    const QlnRenderState& s = layer_->State();
    QlnMatrix worldView, worldViewProj;
    Multiply(worldView, s.world, s.view);
    Multiply(worldViewProj, worldView, s.projection);
    return QlnSphereVisible(worldViewProj, centre, radius);
}

QlnViewport QlnDevice::GetViewport() const { return layer_ ? layer_->State().viewport : QlnViewport{}; }

bool QlnDevice::SetViewport(const QlnViewport& v)
{
    if (!layer_)
        return false;
    const bool inside = v.x >= 0 && v.y >= 0 && v.width > 0 && v.height > 0 && v.width <= layer_->TargetWidth() - v.x
        && v.height <= layer_->TargetHeight() - v.y;
    const bool depthOk = v.minZ >= 0.0f && v.minZ <= v.maxZ && v.maxZ <= 1.0f;
    if (!inside || !depthOk)
        return false;
    layer_->State().viewport = v;
    return true;
}

void QlnDevice::SetLetterBox()
{
    constexpr int32_t kBar = 32; // black lines above and below
    QlnViewport viewport = GetViewport();
    viewport.x = 0;
    viewport.y = kBar;
    viewport.width = TargetWidth();
    viewport.height = TargetHeight() - 2 * kBar;
    SetViewport(viewport);
}

void QlnDevice::DrawTriangleList(const LitVertex* vertices, int32_t count)
{
    if (layer_ && drawing_)
        layer_->DrawLit(QlnPrimitive::TriangleList, vertices, count);
}

void QlnDevice::DrawTriangleStrip(const LitVertex* vertices, int32_t count)
{
    if (layer_ && drawing_)
        layer_->DrawLit(QlnPrimitive::TriangleStrip, vertices, count);
}

void QlnDevice::DrawTriangleFan(const LitVertex* vertices, int32_t count)
{
    if (layer_ && drawing_)
        layer_->DrawLit(QlnPrimitive::TriangleFan, vertices, count);
}

void QlnDevice::DrawScreenFan(const QlnScreenVertex* vertices, int32_t count)
{
    if (layer_ && drawing_)
        layer_->DrawScreen(QlnPrimitive::TriangleFan, vertices, count);
}

int32_t QlnDevice::TargetWidth() const { return layer_ ? layer_->TargetWidth() : 0; }
int32_t QlnDevice::TargetHeight() const { return layer_ ? layer_->TargetHeight() : 0; }
int32_t QlnDevice::FrameWidth() const { return layer_ ? layer_->FrameWidth() : 0; }
int32_t QlnDevice::FrameHeight() const { return layer_ ? layer_->FrameHeight() : 0; }

bool QlnDevice::ReadFrame(uint8_t* rgba, int64_t size) const { return layer_ && layer_->ReadFrame(rgba, size); }

bool QlnDevice::WaitForFrame() const { return layer_ && layer_->WaitForFrame(); }

bool QlnDevice::BuildShaderTable() { return layer_ && layer_->BuildPrograms(kShowShaderVariants); }

bool QlnDevice::SetFrameSize(int32_t width, int32_t height)
{
    return layer_ && layer_->SetOffscreenSize(width, height);
}

bool QlnDevice::ReadFrameToPackBuffer(uint32_t buffer) const { return layer_ && layer_->ReadFrameToPackBuffer(buffer); }

const char* QlnDevice::Renderer() const { return layer_ ? layer_->Renderer() : ""; }

const QlnFrameStats& QlnDevice::FrameStats() const
{
    if (!layer_)
        return kNoStats;
    layer_->Flush(); // so that the counts include what the pending draws send
    return layer_->FrameStats();
}

const QlnFrameStats& QlnDevice::LastFrameStats() const { return layer_ ? layer_->LastFrameStats() : kNoStats; }
