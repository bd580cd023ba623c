// QlnGlLayer: the project's own small 3D layer over OpenGL 3.3 core. It offers what the device
// needs from a fixed-function 3D interface: a context (window or offscreen) with a logical target
// scaled to the real resolution, clear and present, the render and stage states of one plain
// QlnRenderState, state blocks, textures, lit and pre-transformed triangle drawing.
//
// The state is applied lazily: callers edit State() freely; before each draw the layer compares
// it with what OpenGL was last given and sends only the fields that differ.
#pragma once

#include <cstdint>

#include "render/frame_stats.h"
#include "render/gl_constants.h"
#include "render/gl_framebuffer.h"
#include "render/gl_shaders.h"
#include "render/gl_vertex_stream.h"
#include "render/render_state.h"
#include "render/texture_surface.h"
#include "render/vertex_formats.h"

class QlnGlContext;

enum class QlnPrimitive : int32_t { TriangleList, TriangleStrip, TriangleFan };

constexpr uint32_t kLayerClearTarget = 1;
constexpr uint32_t kLayerClearDepth = 2;

class QlnGlLayer {
public:
    // Takes the context (deleted with the layer, also on failure). The logical target of
    // targetWidth x targetHeight is drawn at offscreenScale x its size when the context has no
    // drawable, else at the largest size that fits the drawable. Null when OpenGL setup fails.
    static QlnGlLayer* Create(QlnGlContext* context, int32_t targetWidth, int32_t targetHeight, int32_t offscreenScale);
    QlnGlLayer(const QlnGlLayer&) = delete;
    QlnGlLayer& operator=(const QlnGlLayer&) = delete;
    // Deletes every OpenGL object; textures still alive become empty (Name() 0).
    ~QlnGlLayer();

    const char* Renderer() const { return renderer_; }
    int32_t TargetWidth() const { return targetWidth_; }
    int32_t TargetHeight() const { return targetHeight_; }
    int32_t FrameWidth() const { return framebuffer_.Width(); }
    int32_t FrameHeight() const { return framebuffer_.Height(); }
    // Makes the layer's context current. Clearing, presenting, drawing, reading and making
    // textures do so themselves, so two layers (say a test's two devices) can take turns.
    bool MakeCurrent();

    // Context
    void SetClearColor(uint32_t argb) { clearColor_ = argb; }
    void SetClearDepth(float depth) { clearDepth_ = depth; }
    // Clears the current viewport rectangle only: target (flag 1), depth buffer (flag 2) or both.
    void Clear(uint32_t flags);
    // Ends the frame: a window shows it (waiting for the vertical blank when asked); offscreen the
    // frame stays readable. Starts a new frame's counts.
    void UpdateFrame(bool waitForVerticalBlank);
    // Waits until OpenGL has finished every command given so far.
    void Finish();
    // RGBA bytes of the frame, top row first, FrameWidth() x FrameHeight() x 4.
    bool ReadFrame(uint8_t* rgba, int64_t size);
    // As ReadFrame, into the pixel pack buffer `buffer`, without waiting for the pixels.
    bool ReadFrameToPackBuffer(uint32_t buffer);
    // Without a drawable: the framebuffer becomes width x height pixels (made again, black).
    bool SetOffscreenSize(int32_t width, int32_t height);

    // State
    QlnRenderState& State() { return state_; }
    const QlnRenderState& State() const { return state_; }
    // A block that can hold the whole state; 0 when no more can be made.
    int32_t CreateStateBlock();
    bool CaptureStateBlock(int32_t block);
    bool ApplyStateBlock(int32_t block);
    void DeleteStateBlock(int32_t block);

    // Textures
    // A texture of width x height in (about) the format asked for; the arguments come back as
    // made. Null when the size is not between 1 and the largest texture OpenGL offers.
    QlnTextureSurface* CreateTexture(int32_t& width, int32_t& height, QlnPixelFormat& format);

    // Drawing with the current state; fewer than three vertices draw nothing.
    void DrawLit(QlnPrimitive primitive, const LitVertex* vertices, int32_t count);
    void DrawScreen(QlnPrimitive primitive, const QlnScreenVertex* vertices, int32_t count);

    const QlnFrameStats& FrameStats() const { return frameStats_; }
    const QlnFrameStats& LastFrameStats() const { return lastFrameStats_; }

private:
    friend class QlnTextureSurface;
    static constexpr int32_t kMaxStateBlocks = 64;
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;

    // What OpenGL currently has; kUnknown / invalid fields force the next send.
    struct Applied {
        bool valid = false;
        bool blendEnable = false;
        QlnBlendFactor srcBlend{}, dstBlend{};
        QlnCullMode cull{};
        QlnFillMode fill{};
        bool zEnable = false, zWrite = false;
        QlnCompare zFunc{};
        bool dither = false;
        QlnViewport viewport;         // the target viewport rect was computed from
        int32_t rect[4] = {};         // viewport and scissor, framebuffer pixels
        float minZ = 0, maxZ = 0;
        uint32_t program = kUnknown;
        uint32_t vertexArray = kUnknown;
        uint32_t texture = kUnknown;
        uint32_t sampler = kUnknown;
    };
    QlnGlLayer(QlnGlContext* context, int32_t targetWidth, int32_t targetHeight, int32_t offscreenScale);
    bool Setup();
    bool FitFramebuffer();
    void ShowFrame(bool waitForVerticalBlank);

    void ApplyPipeline();
    void ApplyBlend();
    void ApplyRaster();
    void ApplyDepth();
    void ApplyViewport();
    void ViewportRect(const QlnViewport& viewport, int32_t rect[4]) const;
    void ApplyTexture();
    uint32_t LitFeatures() const;
    // Binds the program for the features and the vertex array; null when it cannot be built.
    const QlnGlProgram* UseProgram(uint32_t features, uint32_t vertexArray);

    void SetupVertexArrays();
    void SetupTextureUnit();
    void Draw(QlnPrimitive primitive, int32_t first, int32_t count);

    void UploadTexture(QlnTextureSurface* texture, const uint32_t* pixels);
    void DestroyTexture(QlnTextureSurface* texture);
    void BindTextureForEdit(uint32_t name);

    QlnGlContext* context_;
    int32_t targetWidth_, targetHeight_;
    int32_t offscreenWidth_, offscreenHeight_;
    float scaleX_ = 1.0f, scaleY_ = 1.0f; // framebuffer pixels per target pixel
    char renderer_[128] = {};
    int32_t maxTextureSize_ = 0;

    QlnRenderState state_;
    QlnRenderState* blocks_[kMaxStateBlocks] = {};
    Applied applied_;

    QlnGlFramebuffer framebuffer_;
    QlnGlShaders shaders_;
    QlnGlConstants constants_;
    QlnGlConstants::Mirror mirrors_[kShaderVariantCount];
    QlnGlVertexStream stream_;
    uint32_t litVertexArray_ = 0, screenVertexArray_ = 0;
    uint32_t whiteTexture_ = 0;
    uint32_t samplers_[4] = {};     // [mag linear * 2 + min linear]
    uint32_t clearColor_ = 0, appliedClearColor_ = kUnknown;
    float clearDepth_ = 1.0f, appliedClearDepth_ = -1.0f;

    QlnTextureSurface* textures_ = nullptr; // live textures made here
    QlnFrameStats frameStats_, lastFrameStats_;
};
