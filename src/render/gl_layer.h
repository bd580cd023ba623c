// QlnGlLayer: the project's own small 3D layer over OpenGL 3.3 core. It offers what the device
// needs from a fixed-function 3D interface: a context (window or offscreen) with a logical target
// scaled to the real resolution, clear and present, the render and stage states of one plain
// QlnRenderState, state blocks, textures, lit and pre-transformed triangle drawing.
//
// The state is applied lazily: callers edit State() freely; before each draw the layer compares
// it with what OpenGL was last given and sends only the fields that differ.
//
// Draws are batched: consecutive draws of one vertex kind whose states are equal but for the
// world matrix gather into one indexed OpenGL draw. When a small lit draw under another world
// matrix joins, the batch moves into world space on the CPU and draws with an identity world;
// larger draws join only under the same world matrix. A batch of one draw is sent as it came.
// A batch is sent when the state changes at the next draw, a clear, a frame's end, a read-back,
// a texture's change, when it is full, or on Flush; a batch of lit draws also at a state block's
// capture or apply (screen draws join across saved states).
#pragma once

#include <cstdint>
#include <span>

#include "render/draw_batch.h"
#include "render/frame_stats.h"
#include "render/gl_constants.h"
#include "render/gl_framebuffer.h"
#include "render/gl_shaders.h"
#include "render/gl_vertex_stream.h"
#include "render/render_state.h"
#include "render/texture_surface.h"
#include "render/vertex_formats.h"

class QlnGlContext;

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
    // Waits until the frame drawn so far is finished, as reading it would, by reading one pixel.
    bool WaitForFrame();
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
    // Builds the programs of these feature sets now rather than at their first draw; false when
    // one cannot be built.
    bool BuildPrograms(std::span<const uint32_t> features);
    // Sends the pending batch to OpenGL (before reading pixels some other way, say).
    void Flush();
    // Off: every draw is its own OpenGL draw, as sent (benchmarks compare the two).
    void SetBatching(bool on);
    // Lit draws of at most this many vertices are moved into world space to join a batch
    // (0: never; a draw with another world matrix then starts a new batch).
    void SetTransformLimit(int32_t vertices) { transformLimit_ = vertices; }
    static constexpr int32_t kDefaultTransformLimit = 1024;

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
        QlnViewport viewport; // the target viewport rect was computed from
        int32_t rect[4] = {}; // viewport and scissor, framebuffer pixels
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

    void ApplyPipeline(const QlnRenderState& s);
    void ApplyBlend(const QlnRenderState& s);
    void ApplyRaster(const QlnRenderState& s);
    void ApplyDepth(const QlnRenderState& s);
    void ApplyViewport(const QlnRenderState& s);
    void ViewportRect(const QlnViewport& viewport, int32_t rect[4]) const;
    void ApplyTexture(const QlnRenderState& s);
    static uint32_t LitFeatures(const QlnRenderState& s);
    // Binds the program for the features and the vertex array; null when it cannot be built.
    const QlnGlProgram* UseProgram(uint32_t features, uint32_t vertexArray);
    // Applies the state, binds the program and sends its constants for a draw of that kind.
    bool Prepare(const QlnRenderState& s, QlnDrawBatch::Kind kind);

    void SetupVertexArrays();
    void SetupTextureUnit();
    // Sends the pending batch when it cannot take the draw and starts one of the current state;
    // transform comes back as the matrix to move lit vertices by (or null). False when the draw
    // is to be sent alone.
    bool MakeRoom(QlnDrawBatch::Kind kind, QlnPrimitive primitive, int32_t count, const QlnMatrix** transform);
    // Sends the pending batch when it holds lit draws (at a state block's capture or apply).
    void SendLitBatch();
    // Whether a lit draw of count vertices under the current world joins in world space.
    bool JoinsInWorldSpace(int32_t count) const;
    void DrawAlone(QlnPrimitive primitive, const void* vertices, int32_t count, QlnDrawBatch::Kind kind);
    // One draw as it came, with that state (the context current).
    void SendAlone(const QlnRenderState& s, QlnPrimitive primitive, const void* vertices, int32_t count,
                   QlnDrawBatch::Kind kind);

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
    QlnDrawBatch batch_;
    QlnRenderState batchState_;      // what the pending batch draws with
    bool batchInWorldSpace_ = false; // its lit vertices were moved by their world matrices
    bool batchMovable_ = false;      // every draw in it is small enough to be moved there
    bool batching_ = true;
    int32_t transformLimit_ = kDefaultTransformLimit;
    QlnRenderState* blocks_[kMaxStateBlocks] = {};
    Applied applied_;

    QlnGlFramebuffer framebuffer_;
    QlnGlShaders shaders_;
    QlnGlConstants constants_;
    QlnGlConstants::Mirror mirrors_[kShaderVariantCount];
    QlnGlVertexStream stream_;
    uint32_t litVertexArray_ = 0, screenVertexArray_ = 0;
    uint32_t whiteTexture_ = 0;
    uint32_t samplers_[4] = {}; // [mag linear * 2 + min linear]
    uint32_t clearColor_ = 0, appliedClearColor_ = kUnknown;
    float clearDepth_ = 1.0f, appliedClearDepth_ = -1.0f;

    QlnTextureSurface* textures_ = nullptr; // live textures made here
    QlnFrameStats frameStats_, lastFrameStats_;
};
