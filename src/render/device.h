// QlnDevice: the rendering device every module draws through. It owns the 3D layer (an OpenGL
// context on a window, or offscreen), a stack of saved states, named render modes with fixed
// value tables, texture stages, lights, material, fog, transforms and triangle drawing.
// The program always draws in a logical target (render/target_size.h); the layer scales it to
// the real drawable. Exactly one device is current: QlnDevice::Current().
#pragma once

#include <cstdint>

#include "platform/object.h"
#include "render/frame_stats.h"
#include "render/matrix.h"
#include "render/texture_surface.h"
#include "render/vertex_formats.h"
#include "render/viewport.h"

class QlnConsole;
class QlnDeviceInfo;
class QlnGlLayer;
class QlnImage;
class QlnWindow;

// What SetMode changes; values outside a mode's table change nothing.
enum class RenderMode : int32_t {
    Antialias = 1,
    Blend = 2,
    Cull = 3,
    Fill = 4,
    Fog = 5,
    ZBuffer = 6,
    ZWrite = 7,
    ZFunc = 8,
    Shade = 9,
    Clipping = 10,
    Perspective = 11,
    Lighting = 12,
    Dither = 13,
};

// The values of each render mode.
constexpr int32_t kAntialiasNone = 0;
constexpr int32_t kAntialiasSortIndependent = 1;
constexpr int32_t kBlendOff = 0;
constexpr int32_t kBlendAdditive = 1;   // source x source colour + destination
constexpr int32_t kBlendAlpha = 2;      // source x alpha + destination x (1 - alpha)
constexpr int32_t kBlendUnchanged = 3;  // leaves blending as it was
constexpr int32_t kBlendAlphaOther = 4; // the same blend as kBlendAlpha
constexpr int32_t kCullNone = 0;
constexpr int32_t kCullCounterClockwise = 1; // on screen
constexpr int32_t kCullClockwise = 2;
constexpr int32_t kFillSolid = 1;
constexpr int32_t kFillPoints = 2;
constexpr int32_t kFillWireframe = 3;
constexpr int32_t kFogOff = 0;
constexpr int32_t kFogLinear = 1;  // linear vertex fog
constexpr int32_t kZBufferOff = 0; // no test and no writes
constexpr int32_t kZBufferOn = 1;  // test less-or-equal, with writes
constexpr int32_t kZWriteOff = 0;
constexpr int32_t kZWriteOn = 1;
constexpr int32_t kZFuncNever = 0;
constexpr int32_t kZFuncLess = 1;
constexpr int32_t kZFuncEqual = 2;
constexpr int32_t kZFuncLessEqual = 3;
constexpr int32_t kZFuncGreater = 4;
constexpr int32_t kZFuncNotEqual = 5;
constexpr int32_t kZFuncGreaterEqual = 6;
constexpr int32_t kZFuncAlways = 7;
constexpr int32_t kShadeFlat = 1;
constexpr int32_t kShadeGouraud = 2;
constexpr int32_t kShadePhong = 3; // drawn as Gouraud
constexpr int32_t kClippingOff = 0;
constexpr int32_t kClippingOn = 1;
constexpr int32_t kPerspectiveOff = 0;
constexpr int32_t kPerspectiveOn = 1; // perspective-correct texturing
constexpr int32_t kLightingOff = 0;
constexpr int32_t kLightingOn = 1;
constexpr int32_t kDitherOff = 0;
constexpr int32_t kDitherOn = 1;

// What SetStageMode changes.
enum class StageMode : int32_t {
    Filter = 1,
    EnvironmentMap = 2,
};

constexpr int32_t kFilterPoint = 0;
constexpr int32_t kFilterBilinear = 1;
constexpr int32_t kEnvironmentMapOff = 0;    // texture coordinates from the vertex
constexpr int32_t kEnvironmentMapNormal = 1; // from the camera-space normal, mapped to 0..1

// Flags of Clear: either bit clears both target and depth buffer.
constexpr int32_t kClearTarget = 1;
constexpr int32_t kClearDepth = 2;

// Flag of Present.
constexpr int32_t kPresentImmediately = 0;
constexpr int32_t kPresentOnVerticalBlank = 1;

// Mode of Init: bit 0 set = windowed, clear = full screen.
constexpr int32_t kDeviceWindowed = 1;
constexpr int32_t kDeviceFullScreen = 2;

constexpr int32_t kStateBlockCount = 32;
constexpr int32_t kTextureStageCount = 8;
constexpr int32_t kLightCount = 8;

class QlnDevice : public QlnObject {
public:
    // No OpenGL work; Init makes the context.
    QlnDevice();
    // Runs Shutdown.
    ~QlnDevice() override;

    // Makes the context on the window (windowed when mode bit 0 is set, else desktop full screen)
    // on the entry's display, or on the window's display when entry is null. Bits per pixel is
    // accepted and not used. Logs to the console; false when the context or state blocks fail.
    bool Init(const QlnDeviceInfo* entry, int32_t width, int32_t height, int32_t bits, int32_t mode, QlnWindow* window);
    // Init with no entry: the display the window opens on.
    bool InitDefault(int32_t width, int32_t height, int32_t bits, int32_t mode, QlnWindow* window);
    // Init without any display: the logical width x height target is rendered into an offscreen
    // framebuffer of (width x scale) x (height x scale) pixels that ReadFrame returns.
    bool InitOffscreen(int32_t width, int32_t height, int32_t scale);
    // Deletes the state blocks and the context, releases the console; Current() becomes null
    // when it was this device.
    void Shutdown();

    // The device whose Init last succeeded, or null.
    static QlnDevice* Current();
    // The device's log sink (null before Init).
    QlnConsole* Console() const { return console_; }
    bool IsInitialised() const { return layer_ != nullptr; }

    // Frame
    // Sets the clear colour (null = opaque black); either flag bit clears target and depth.
    void Clear(int32_t flags, const QlnColor* colour);
    // Resets the depth buffer only; the target keeps its pixels.
    void ClearDepth();
    // Shows the frame; flag bit 0 waits for the vertical blank.
    void Present(int32_t flags);
    // Scene brackets: every draw call is made inside one.
    void BeginScene();
    void EndScene();

    // Saved states
    // Saves the complete state into block [depth] and raises the depth, which stops at 31.
    void PushState();
    // Applies block [depth - 1] and lowers the depth; nothing at depth 0.
    void PopState();
    int32_t StateDepth() const { return stateDepth_; }

    // Modes
    void SetMode(RenderMode what, int32_t value);
    // The environment map's texture matrix is always stage 0's, whatever stage is named.
    void SetStageMode(StageMode what, int32_t value, int32_t stage);

    // Textures
    // Binds the image's texture to the stage, or none for a null image.
    void SetTexture(const QlnImage* image, int32_t stage);
    void SetTexture(QlnTextureSurface* texture, int32_t stage);
    // A texture of width x height asked for in format; width, height and format come back as made.
    // Null (with the arguments unchanged) when there is no layer or the size is unusable.
    QlnTextureSurface* CreateTexture(int32_t& width, int32_t& height, QlnPixelFormat& format);

    // Material, lights, fog
    void SetMaterial(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& emissive,
                     const QlnColor& specular, float power);
    void SetAmbient(const QlnColor& colour);
    // A point light with range and attenuation 0.6, 0.9, 0.1; set and enabled at index.
    void SetPointLight(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& specular,
                       const QlnVector& position, const QlnVector& direction, float range, float unused, int32_t index);
    // A spot light (falloff 8, cones 0.8 and 1.0 radians, attenuation 1, 0.6, 0.1).
    void SetSpotLight(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& specular,
                      const QlnVector& position, const QlnVector& direction, float range, float unused1, float unused2,
                      float unused3, int32_t index);
    // A directional light along direction; position and the two floats are not used.
    void SetDirectionalLight(const QlnColor& ambient, const QlnColor& diffuse, const QlnColor& specular,
                             const QlnVector& position, const QlnVector& direction, float unused1, float unused2,
                             int32_t index);
    void SetFogColor(const QlnColor& colour);
    void SetFogStart(float start);
    void SetFogEnd(float end);

    // Transforms (row-vector matrices, as QlnMatrix)
    void SetWorldMatrix(const QlnMatrix& matrix);
    void SetViewMatrix(const QlnMatrix& matrix);
    QlnMatrix GetViewMatrix() const;
    QlnMatrix GetWorldMatrix() const;
    QlnMatrix GetProjectionMatrix() const;
    // Left-handed perspective: c = cot(fov / 2); m0 = c x aspect, m5 = c, m10 = far / (far - near),
    // m11 = 1, m14 = -near x far / (far - near).
    void SetProjection(float nearPlane, float farPlane, float fieldOfView, float aspect);
    // False when the sphere (centre in model space) lies wholly outside one of the six planes
    // of world x view x projection.
    bool IsSphereVisible(float radius, const QlnVector& centre) const;

    // Viewport (in logical target pixels)
    QlnViewport GetViewport() const;
    // False (nothing changed) when the rectangle is empty or leaves the target.
    bool SetViewport(const QlnViewport& viewport);
    // The show's letter-box: 32 black lines above and below a target-wide view; keeps the depth range.
    void SetLetterBox();

    // Drawing: no state is changed; the caller sets textures, modes and transforms.
    void DrawTriangleList(const LitVertex* vertices, int32_t count);
    void DrawTriangleStrip(const LitVertex* vertices, int32_t count);
    void DrawTriangleFan(const LitVertex* vertices, int32_t count);
    // Pre-transformed triangle fan in target pixels.
    void DrawScreenFan(const QlnScreenVertex* vertices, int32_t count);

    // Offscreen and diagnostics
    int32_t TargetWidth() const;  // the logical target (kQlnTargetWidth)
    int32_t TargetHeight() const; // (kQlnTargetHeight)
    int32_t FrameWidth() const;   // the real framebuffer the target is drawn into
    int32_t FrameHeight() const;
    // Reads the frame drawn so far as RGBA bytes, top row first, FrameWidth() x FrameHeight() x 4.
    bool ReadFrame(uint8_t* rgba, int64_t size) const;
    // Waits until the frame drawn so far is finished, as ReadFrame would, without copying it.
    bool WaitForFrame() const;
    // Offscreen: from now on the target is drawn into a framebuffer of width x height (any size,
    // the target scaled to it); the frame drawn so far is lost. False when it cannot be made.
    bool SetFrameSize(int32_t width, int32_t height);
    // Starts reading the frame drawn so far, laid out as ReadFrame does, into the OpenGL pixel
    // pack buffer `buffer` and returns without waiting for it.
    bool ReadFrameToPackBuffer(uint32_t buffer) const;
    // The OpenGL renderer string ("" before Init).
    const char* Renderer() const;
    // Counts of the frame being drawn (sending the draws still gathered) and of the frame last
    // presented.
    const QlnFrameStats& FrameStats() const;
    const QlnFrameStats& LastFrameStats() const;
    // While drawing is off, clears, draws and presents stop here, before the 3D layer: nothing is
    // uploaded, bound or drawn, while modes, textures, transforms and saved states still change
    // as they would, so the frame after drawing comes back on is drawn from the same state.
    void SetDrawing(bool on) { drawing_ = on; }
    bool IsDrawing() const { return drawing_; }
    // Builds every shader program the show draws with (kShowShaderVariants); false when one
    // cannot be built or there is no layer.
    bool BuildShaderTable();
    // The 3D layer itself (null before Init); for benchmarks that compare against bare OpenGL.
    QlnGlLayer* Layer() const { return layer_; }

private:
    bool InitLayer(QlnGlLayer* layer);
    void ResetStates();

    QlnGlLayer* layer_ = nullptr;                // the context; null until initialised
    int32_t stateBlocks_[kStateBlockCount] = {}; // handles, 0 = none
    int32_t stateDepth_ = 0;                     // 0..31
    QlnWindow* window_ = nullptr;                // not owned
    QlnConsole* console_ = nullptr;              // owned
    bool drawing_ = true;
};
