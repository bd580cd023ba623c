#include "render/gl_layer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "render/gl_api.h"

#include "render/gl_context.h"

namespace {

GLenum BlendFactor(QlnBlendFactor factor)
{
    switch (factor) {
    case QlnBlendFactor::Zero: return GL_ZERO;
    case QlnBlendFactor::One: return GL_ONE;
    case QlnBlendFactor::SrcColor: return GL_SRC_COLOR;
    case QlnBlendFactor::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case QlnBlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case QlnBlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case QlnBlendFactor::DestColor: return GL_DST_COLOR;
    case QlnBlendFactor::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case QlnBlendFactor::DestAlpha: return GL_DST_ALPHA;
    case QlnBlendFactor::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum CompareFunction(QlnCompare compare)
{
    static const GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return functions[static_cast<int32_t>(compare) & 7];
}

GLenum PrimitiveMode(QlnPrimitive primitive)
{
    switch (primitive) {
    case QlnPrimitive::TriangleList: return GL_TRIANGLES;
    case QlnPrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case QlnPrimitive::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// ARGB word to r, g, b, a in 0..1.
void UnpackArgb(uint32_t argb, float out[4])
{
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

} // namespace

QlnGlLayer* QlnGlLayer::Create(QlnGlContext* context, int32_t targetWidth, int32_t targetHeight, int32_t offscreenScale)
{
    if (!context)
        return nullptr;
    const bool sizesOk = targetWidth > 0 && targetHeight > 0 && targetWidth <= 8192 && targetHeight <= 8192;
    const bool scaleOk = context->HasDrawable() || (offscreenScale >= 1 && offscreenScale <= 16);
    QlnGlLayer* layer = (sizesOk && scaleOk) ? new (std::nothrow)
                            QlnGlLayer(context, targetWidth, targetHeight, offscreenScale)
                                             : nullptr;
    if (!layer) {
        delete context;
        return nullptr;
    }
    if (!layer->Setup()) {
        delete layer;
        return nullptr;
    }
    return layer;
}

QlnGlLayer::QlnGlLayer(QlnGlContext* context, int32_t targetWidth, int32_t targetHeight, int32_t offscreenScale)
    : context_(context), targetWidth_(targetWidth), targetHeight_(targetHeight),
      offscreenWidth_(targetWidth * offscreenScale), offscreenHeight_(targetHeight * offscreenScale)
{
    state_.viewport = QlnViewport{0, 0, targetWidth, targetHeight, 0.0f, 1.0f};
}

QlnGlLayer::~QlnGlLayer()
{
    const bool current = context_->MakeCurrent();
    batch_.Clear(); // nothing to draw into any more
    while (textures_) {
        QlnTextureSurface* texture = textures_;
        textures_ = texture->next_;
        if (current)
            glDeleteTextures(1, &texture->name_);
        texture->layer_ = nullptr;
        texture->name_ = 0;
        texture->prev_ = texture->next_ = nullptr;
    }
    for (QlnRenderState*& block : blocks_) {
        delete block;
        block = nullptr;
    }
    if (current) {
        glBindVertexArray(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (litVertexArray_)
            glDeleteVertexArrays(1, &litVertexArray_);
        if (screenVertexArray_)
            glDeleteVertexArrays(1, &screenVertexArray_);
        stream_.Release();
        if (whiteTexture_)
            glDeleteTextures(1, &whiteTexture_);
        if (samplers_[0])
            glDeleteSamplers(4, samplers_);
        shaders_.Release();
        framebuffer_.Release();
    }
    delete context_;
}

bool QlnGlLayer::MakeCurrent() { return context_->MakeCurrent(); }

bool QlnGlLayer::Setup()
{
    if (!context_->MakeCurrent())
        return false;
#ifndef __EMSCRIPTEN__
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
        return false;
#endif
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::snprintf(renderer_, sizeof renderer_, "%s", renderer ? renderer : "OpenGL");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    if (!shaders_.Build() || !FitFramebuffer())
        return false;

    stream_.Create();
    SetupVertexArrays();
    SetupTextureUnit();
    glEnable(GL_SCISSOR_TEST); // always the viewport: clears and draws stay inside it
#ifndef __EMSCRIPTEN__
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION); // flat shading takes a triangle's first vertex
#endif
    glFrontFace(GL_CCW);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    applied_ = Applied{};
    return glGetError() == GL_NO_ERROR;
}

// Both vertex layouts read the one streaming buffer, each from offset 0 of it.
void QlnGlLayer::SetupVertexArrays()
{
    const GLsizei lit = sizeof(LitVertex);
    glGenVertexArrays(1, &litVertexArray_);
    glBindVertexArray(litVertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_.IndexName());
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, lit, reinterpret_cast<void*>(offsetof(LitVertex, x)));
    glEnableVertexAttribArray(kAttribNormal);
    glVertexAttribPointer(kAttribNormal, 3, GL_FLOAT, GL_FALSE, lit, reinterpret_cast<void*>(offsetof(LitVertex, nx)));
    // A packed ARGB word reads as B, G, R, A bytes; the shaders put them back in order (OpenGL
    // ES has no GL_BGRA attribute size).
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, lit,
                          reinterpret_cast<void*>(offsetof(LitVertex, color)));
    glEnableVertexAttribArray(kAttribTexCoord);
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, lit, reinterpret_cast<void*>(offsetof(LitVertex, u)));

    const GLsizei screen = sizeof(QlnScreenVertex);
    glGenVertexArrays(1, &screenVertexArray_);
    glBindVertexArray(screenVertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_.IndexName());
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 4, GL_FLOAT, GL_FALSE, screen,
                          reinterpret_cast<void*>(offsetof(QlnScreenVertex, x)));
    glEnableVertexAttribArray(kAttribColor);
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, screen,
                          reinterpret_cast<void*>(offsetof(QlnScreenVertex, color)));
    glEnableVertexAttribArray(kAttribTexCoord);
    glVertexAttribPointer(kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, screen,
                          reinterpret_cast<void*>(offsetof(QlnScreenVertex, u)));
    glBindVertexArray(0);
}

// A white texel for drawing without a texture, and the four samplers of the filter states.
void QlnGlLayer::SetupTextureUnit()
{
    // Stage 0 modulates by it when no texture is set: the diffuse colour alone.
    const uint32_t white = 0xFFFFFFFFu;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &whiteTexture_);
    BindTextureForEdit(whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    QlnGlTexImage(1, 1, true, true, &white);

    glGenSamplers(4, samplers_);
    for (int32_t i = 0; i < 4; ++i) {
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_REPEAT);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, (i & 2) ? GL_LINEAR : GL_NEAREST);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, (i & 1) ? GL_LINEAR : GL_NEAREST);
    }
}

// The largest size of the target that fits the drawable (offscreen: the target times the scale).
bool QlnGlLayer::FitFramebuffer()
{
    int32_t width = offscreenWidth_;
    int32_t height = offscreenHeight_;
    if (context_->HasDrawable()) {
        int32_t drawableWidth = 0, drawableHeight = 0;
        context_->DrawableSize(drawableWidth, drawableHeight);
        if (drawableWidth <= 0 || drawableHeight <= 0) {
            if (framebuffer_.Name())
                return true; // minimised: keep what there is
            drawableWidth = targetWidth_;
            drawableHeight = targetHeight_;
        }
        const double scale = std::min(static_cast<double>(drawableWidth) / targetWidth_,
                                      static_cast<double>(drawableHeight) / targetHeight_);
        width = std::max(1, static_cast<int32_t>(std::lround(targetWidth_ * scale)));
        height = std::max(1, static_cast<int32_t>(std::lround(targetHeight_ * scale)));
    }
    if (framebuffer_.Name() && width == framebuffer_.Width() && height == framebuffer_.Height())
        return true;
    if (!framebuffer_.Create(width, height))
        return false;
    scaleX_ = static_cast<float>(width) / static_cast<float>(targetWidth_);
    scaleY_ = static_cast<float>(height) / static_cast<float>(targetHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glEnable(GL_SCISSOR_TEST); // making the buffers cleared them whole
    applied_.valid = false;
    // Making the buffers left OpenGL clearing to opaque black. Not kUnknown: opaque white packs
    // to that same word, and a white clear would then be taken as already set.
    appliedClearColor_ = 0xFF000000u;
    appliedClearDepth_ = -1.0f;
    return true;
}

void QlnGlLayer::Clear(uint32_t flags)
{
    if (!(flags & (kLayerClearTarget | kLayerClearDepth)) || !context_->MakeCurrent())
        return;
    Flush();
    ApplyViewport(state_);
    GLbitfield mask = 0;
    if (flags & kLayerClearTarget) {
        if (clearColor_ != appliedClearColor_) {
            float c[4];
            UnpackArgb(clearColor_, c);
            glClearColor(c[0], c[1], c[2], c[3]);
            appliedClearColor_ = clearColor_;
        }
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kLayerClearDepth) {
        if (clearDepth_ != appliedClearDepth_) {
            QlnGlClearDepth(clearDepth_);
            appliedClearDepth_ = clearDepth_;
        }
        // Clearing ignores the depth-write state, as the device's clear always has.
        if (!applied_.valid || !applied_.zWrite) {
            glDepthMask(GL_TRUE);
            applied_.zWrite = true;
        }
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
    ++frameStats_.clears;
}

void QlnGlLayer::UpdateFrame(bool waitForVerticalBlank)
{
    if (!context_->MakeCurrent())
        return;
    Flush();
    if (context_->HasDrawable())
        ShowFrame(waitForVerticalBlank);
    else
        glFlush();
    lastFrameStats_ = frameStats_;
    frameStats_ = QlnFrameStats{};
}

// Blits the target, centred, into the drawable with black bars around it, and swaps.
void QlnGlLayer::ShowFrame(bool waitForVerticalBlank)
{
    context_->SetSwapInterval(waitForVerticalBlank ? 1 : 0);
    int32_t drawableWidth = 0, drawableHeight = 0;
    context_->DrawableSize(drawableWidth, drawableHeight);
    const int32_t width = framebuffer_.Width(), height = framebuffer_.Height();
    const int32_t x = (drawableWidth - width) / 2, y = (drawableHeight - height) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    appliedClearColor_ = 0xFF000000u;
    glClear(GL_COLOR_BUFFER_BIT);
    // The framebuffer's first row is the top one; the drawable's is the bottom one.
    glBlitFramebuffer(0, 0, width, height, x, y + height, x + width, y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    context_->Swap();
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    FitFramebuffer();
}

void QlnGlLayer::Finish()
{
    if (!context_->MakeCurrent())
        return;
    Flush();
    glFinish();
}

bool QlnGlLayer::ReadFrame(uint8_t* rgba, int64_t size)
{
    if (!context_->MakeCurrent())
        return false;
    Flush();
    const bool ok = framebuffer_.Read(rgba, size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    return ok;
}

bool QlnGlLayer::WaitForFrame()
{
    if (!context_->MakeCurrent() || !framebuffer_.Name())
        return false;
    Flush();
    // The framebuffer is bound for reading between frames. No error is asked for: on the web
    // that would be one more round trip to the browser's GPU process, where one is all it takes.
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return true;
}

bool QlnGlLayer::ReadFrameToPackBuffer(uint32_t buffer)
{
    if (!context_->MakeCurrent() || !framebuffer_.Name() || !buffer)
        return false;
    Flush();
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, framebuffer_.Width(), framebuffer_.Height(), GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    return glGetError() == GL_NO_ERROR;
}

bool QlnGlLayer::SetOffscreenSize(int32_t width, int32_t height)
{
    if (context_->HasDrawable() || width <= 0 || height <= 0 || !context_->MakeCurrent())
        return false;
    Flush();
    offscreenWidth_ = width;
    offscreenHeight_ = height;
    return FitFramebuffer();
}

int32_t QlnGlLayer::CreateStateBlock()
{
    for (int32_t i = 0; i < kMaxStateBlocks; ++i) {
        if (blocks_[i])
            continue;
        blocks_[i] = new (std::nothrow) QlnRenderState(state_);
        return blocks_[i] ? i + 1 : 0;
    }
    return 0;
}

bool QlnGlLayer::CaptureStateBlock(int32_t block)
{
    if (block < 1 || block > kMaxStateBlocks || !blocks_[block - 1])
        return false;
    SendLitBatch();
    *blocks_[block - 1] = state_;
    return true;
}

bool QlnGlLayer::ApplyStateBlock(int32_t block)
{
    if (block < 1 || block > kMaxStateBlocks || !blocks_[block - 1])
        return false;
    SendLitBatch();
    state_ = *blocks_[block - 1];
    return true;
}

// A batch draws with its own copy of the state, so a saved state coming or going need not send
// it. Screen draws then go on joining across the overlay's save, draw, restore of each quad, and
// draw the same pixels batched as alone. A lit batch is sent: lit draws joining across saved
// states move the show's pixels by a level here and there.
void QlnGlLayer::SendLitBatch()
{
    if (batch_.GetKind() == QlnDrawBatch::Kind::Lit)
        Flush();
}

void QlnGlLayer::DeleteStateBlock(int32_t block)
{
    if (block < 1 || block > kMaxStateBlocks)
        return;
    delete blocks_[block - 1];
    blocks_[block - 1] = nullptr;
}

QlnTextureSurface* QlnGlLayer::CreateTexture(int32_t& width, int32_t& height, QlnPixelFormat& format)
{
    if (width < 1 || height < 1 || width > maxTextureSize_ || height > maxTextureSize_ || !context_->MakeCurrent())
        return nullptr;
    Flush();
    // Without an alpha channel asked for, alpha reads as 1 whatever the words' top bytes hold.
    const QlnPixelFormat made =
        format == QlnPixelFormat::Argb8888 ? QlnPixelFormat::Argb8888 : QlnPixelFormat::Xrgb8888;
    while (glGetError() != GL_NO_ERROR) {}
    GLuint name = 0;
    glGenTextures(1, &name);
    BindTextureForEdit(name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    QlnGlTexImage(width, height, made == QlnPixelFormat::Argb8888, true, nullptr);
    QlnTextureSurface* texture =
        glGetError() == GL_NO_ERROR ? new (std::nothrow) QlnTextureSurface(this, name, width, height, made) : nullptr;
    if (!texture) {
        glDeleteTextures(1, &name);
        applied_.texture = kUnknown;
        return nullptr;
    }
    texture->next_ = textures_;
    if (textures_)
        textures_->prev_ = texture;
    textures_ = texture;
    format = made;
    return texture;
}

void QlnGlLayer::UploadTexture(QlnTextureSurface* texture, const uint32_t* pixels)
{
    if (!context_->MakeCurrent())
        return;
    Flush(); // pending draws sample the old texels
    BindTextureForEdit(texture->name_);
    QlnGlTexImage(texture->width_, texture->height_, texture->format_ == QlnPixelFormat::Argb8888, false, pixels);
}

// Forgets the texture everywhere a state may name it, so no block binds a reused name later.
void QlnGlLayer::DestroyTexture(QlnTextureSurface* texture)
{
    Flush();
    if (texture->prev_)
        texture->prev_->next_ = texture->next_;
    else
        textures_ = texture->next_;
    if (texture->next_)
        texture->next_->prev_ = texture->prev_;
    texture->prev_ = texture->next_ = nullptr;
    const uint32_t name = texture->name_;
    auto scrub = [name](QlnRenderState& state) {
        for (QlnStageState& stage : state.stages)
            if (stage.texture == name)
                stage.texture = 0;
    };
    scrub(state_);
    for (QlnRenderState* block : blocks_)
        if (block)
            scrub(*block);
    if (applied_.texture == name)
        applied_.texture = kUnknown;
    if (context_->MakeCurrent())
        glDeleteTextures(1, &name);
    texture->layer_ = nullptr;
    texture->name_ = 0;
}

void QlnGlLayer::BindTextureForEdit(uint32_t name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    applied_.texture = name;
}

void QlnGlLayer::DrawLit(QlnPrimitive primitive, const LitVertex* vertices, int32_t count)
{
    if (!vertices || count < 3)
        return;
    ++frameStats_.drawCalls;
    frameStats_.vertices += count;
    const QlnMatrix* transform = nullptr;
    if (!MakeRoom(QlnDrawBatch::Kind::Lit, primitive, count, &transform)) {
        DrawAlone(primitive, vertices, count, QlnDrawBatch::Kind::Lit);
        return;
    }
    batch_.AppendLit(primitive, vertices, count, state_.shade == QlnShadeMode::Flat, transform);
}

void QlnGlLayer::DrawScreen(QlnPrimitive primitive, const QlnScreenVertex* vertices, int32_t count)
{
    if (!vertices || count < 3)
        return;
    ++frameStats_.drawCalls;
    frameStats_.vertices += count;
    const QlnMatrix* unused = nullptr;
    if (!MakeRoom(QlnDrawBatch::Kind::Screen, primitive, count, &unused)) {
        DrawAlone(primitive, vertices, count, QlnDrawBatch::Kind::Screen);
        return;
    }
    batch_.AppendScreen(primitive, vertices, count, state_.shade == QlnShadeMode::Flat);
}

namespace {

// Every field but the world matrix: b compared with a's world in its place (and its own put back).
bool SameButWorld(const QlnRenderState& a, QlnRenderState& b)
{
    const QlnMatrix world = b.world;
    b.world = a.world;
    const bool same = a == b;
    b.world = world;
    return same;
}

bool IsIdentity(const QlnMatrix& m)
{
    static const QlnMatrix identity = QlnRenderState::Identity();
    return m == identity;
}

} // namespace

bool QlnGlLayer::JoinsInWorldSpace(int32_t count) const
{
    return count <= transformLimit_ && QlnDrawBatch::IsAffine(state_.world);
}

bool QlnGlLayer::MakeRoom(QlnDrawBatch::Kind kind, QlnPrimitive primitive, int32_t count, const QlnMatrix** transform)
{
    *transform = nullptr;
    if (!batching_ || count > QlnDrawBatch::kMaxVertices) {
        Flush();
        return false;
    }
    const bool lit = kind == QlnDrawBatch::Kind::Lit;
    const bool identity = lit && IsIdentity(state_.world);
    // Small lit draws may be moved into world space (an identity world is there already).
    const bool movable = lit && (identity || JoinsInWorldSpace(count));
    if (!batch_.Empty()) {
        bool joins = batch_.GetKind() == kind && batch_.HasRoom(primitive, count) && SameButWorld(state_, batchState_);
        if (joins && lit && !batchInWorldSpace_ && state_.world != batchState_.world) {
            // The draws so far share one world matrix: moved by it, they join this one in world space.
            joins = movable && batchMovable_;
            if (joins) {
                batch_.TransformAll(batchState_.world);
                batchState_.world = QlnRenderState::Identity();
                batchInWorldSpace_ = true;
            }
        } else if (joins && lit && batchInWorldSpace_) {
            joins = movable;
        }
        if (!joins)
            Flush();
    }
    if (batch_.Empty()) {
        // A batch keeps its first world matrix until another joins, so a lone draw goes out as it came.
        batchState_ = state_;
        batchInWorldSpace_ = false;
        batchMovable_ = movable;
    } else {
        batchMovable_ = batchMovable_ && movable;
    }
    if (batchInWorldSpace_ && !identity)
        *transform = &state_.world;
    return true;
}

void QlnGlLayer::Flush()
{
    if (batch_.Empty())
        return;
    const QlnDrawBatch::Kind kind = batch_.GetKind();
    const bool lit = kind == QlnDrawBatch::Kind::Lit;
    if (batch_.DrawCount() == 1) {
        // As it came: the rasteriser's results depend on how triangles arrive.
        const void* vertices = lit ? static_cast<const void*>(batch_.LitVertices()) : batch_.ScreenVertices();
        const int32_t count = batch_.VertexCount();
        if (context_->MakeCurrent())
            SendAlone(batchState_, batch_.FirstPrimitive(), vertices, count, kind);
        batch_.Clear();
        return;
    }
    int32_t baseVertex = 0;
    int64_t indexOffset = 0;
    const void* vertices = lit ? static_cast<const void*>(batch_.LitVertices()) : batch_.ScreenVertices();
    const int32_t stride = lit ? sizeof(LitVertex) : sizeof(QlnScreenVertex);
    if (context_->MakeCurrent() && Prepare(batchState_, kind)
        && stream_.AppendIndexed(vertices, batch_.VertexCount(), stride, batch_.Indices(), batch_.IndexCount(),
                                 baseVertex, indexOffset)) {
        QlnGlDrawIndexedTriangles(batch_.IndexCount(), indexOffset, baseVertex);
        ++frameStats_.glDraws;
    }
    batch_.Clear();
}

bool QlnGlLayer::BuildPrograms(std::span<const uint32_t> features)
{
    if (!context_->MakeCurrent())
        return false;
    const int32_t built = shaders_.BuiltCount();
    bool ok = true;
    for (uint32_t f : features)
        ok = shaders_.Program(f) != nullptr && ok;
    frameStats_.shaderCompiles += shaders_.BuiltCount() - built;
    return ok;
}

void QlnGlLayer::SetBatching(bool on)
{
    Flush();
    batching_ = on;
}

void QlnGlLayer::DrawAlone(QlnPrimitive primitive, const void* vertices, int32_t count, QlnDrawBatch::Kind kind)
{
    if (context_->MakeCurrent())
        SendAlone(state_, primitive, vertices, count, kind);
}

void QlnGlLayer::SendAlone(const QlnRenderState& s, QlnPrimitive primitive, const void* vertices, int32_t count,
                           QlnDrawBatch::Kind kind)
{
    const bool lit = kind == QlnDrawBatch::Kind::Lit;
    if (!Prepare(s, kind))
        return;
    const int32_t first = stream_.Append(vertices, count, lit ? sizeof(LitVertex) : sizeof(QlnScreenVertex));
    if (first < 0)
        return;
    glDrawArrays(PrimitiveMode(primitive), first, count);
    ++frameStats_.glDraws;
}

bool QlnGlLayer::Prepare(const QlnRenderState& s, QlnDrawBatch::Kind kind)
{
    const bool lit = kind == QlnDrawBatch::Kind::Lit;
    const uint32_t features = lit ? LitFeatures(s) : kShaderScreen | (s.shade == QlnShadeMode::Flat ? kShaderFlat : 0u);
    ApplyPipeline(s);
    const QlnGlProgram* program = UseProgram(features, lit ? litVertexArray_ : screenVertexArray_);
    if (!program)
        return false;
    if (lit) {
        constants_.RefreshLit(s, applied_.rect);
        frameStats_.uniformUploads += constants_.UploadLit(*program, features, mirrors_[features]);
    } else {
        constants_.RefreshScreen(applied_.rect, scaleX_, scaleY_);
        frameStats_.uniformUploads += constants_.UploadScreen(*program, mirrors_[features]);
    }
    return true;
}

// The shader features the current state needs for transformed vertices.
uint32_t QlnGlLayer::LitFeatures(const QlnRenderState& s)
{
    const QlnStageState& stage = s.stages[0];
    uint32_t features = s.shade == QlnShadeMode::Flat ? kShaderFlat : 0u;
    if (s.lighting) {
        features |= kShaderLighting | (s.specularEnable ? kShaderSpecular : 0u);
        uint32_t lights = 0;
        bool directional = true;
        for (const QlnLightState& light : s.lights) {
            if (!light.enabled || light.type == QlnLightType::None)
                continue;
            ++lights;
            directional = directional && light.type == QlnLightType::Directional;
        }
        features |= (lights << kShaderLightShift) | (directional ? kShaderDirectional : 0u);
    }
    if (s.fogEnable && s.fogVertexMode == QlnFogMode::Linear)
        features |= kShaderFog;
    if (stage.texCoordSource != QlnTexCoordSource::Vertex || stage.texTransform != QlnTexTransform::Disabled)
        features |= kShaderTexGen;
    return features;
}

void QlnGlLayer::ApplyPipeline(const QlnRenderState& s)
{
    ApplyBlend(s);
    ApplyRaster(s);
    ApplyDepth(s);
    ApplyViewport(s);
    ApplyTexture(s);
    applied_.valid = true;
}

void QlnGlLayer::ApplyBlend(const QlnRenderState& s)
{
    const bool all = !applied_.valid;
    if (all || s.blendEnable != applied_.blendEnable) {
        s.blendEnable ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        applied_.blendEnable = s.blendEnable;
        ++frameStats_.stateApplies;
    }
    if (s.blendEnable && (all || s.srcBlend != applied_.srcBlend || s.dstBlend != applied_.dstBlend)) {
        glBlendFunc(BlendFactor(s.srcBlend), BlendFactor(s.dstBlend));
        applied_.srcBlend = s.srcBlend;
        applied_.dstBlend = s.dstBlend;
        ++frameStats_.stateApplies;
    }
}

// Culling goes by the winding seen on the screen. The framebuffer stores the top row first, so
// OpenGL's window y grows downward there and a triangle counter-clockwise on the screen is
// clockwise (back, with glFrontFace(GL_CCW)) to OpenGL.
void QlnGlLayer::ApplyRaster(const QlnRenderState& s)
{
    const bool all = !applied_.valid;
    if (all || s.cull != applied_.cull) {
        if (s.cull == QlnCullMode::None) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == QlnCullMode::CounterClockwise ? GL_BACK : GL_FRONT);
        }
        applied_.cull = s.cull;
        ++frameStats_.stateApplies;
    }
    if (all || s.fill != applied_.fill) {
#ifndef __EMSCRIPTEN__ // OpenGL ES has no polygon mode: there points and wireframe draw solid
        const GLenum mode = s.fill == QlnFillMode::Point ? GL_POINT
            : s.fill == QlnFillMode::Wireframe           ? GL_LINE
                                                         : GL_FILL;
        glPolygonMode(GL_FRONT_AND_BACK, mode);
#endif
        applied_.fill = s.fill;
        ++frameStats_.stateApplies;
    }
    if (all || s.dither != applied_.dither) {
        s.dither ? glEnable(GL_DITHER) : glDisable(GL_DITHER);
        applied_.dither = s.dither;
        ++frameStats_.stateApplies;
    }
}

void QlnGlLayer::ApplyDepth(const QlnRenderState& s)
{
    const bool all = !applied_.valid;
    if (all || s.zEnable != applied_.zEnable) {
        s.zEnable ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        applied_.zEnable = s.zEnable;
        ++frameStats_.stateApplies;
    }
    // Without the test OpenGL neither compares nor writes, so function and mask can wait.
    if (!s.zEnable)
        return;
    if (all || s.zFunc != applied_.zFunc) {
        glDepthFunc(CompareFunction(s.zFunc));
        applied_.zFunc = s.zFunc;
        ++frameStats_.stateApplies;
    }
    if (all || s.zWrite != applied_.zWrite) {
        glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
        applied_.zWrite = s.zWrite;
        ++frameStats_.stateApplies;
    }
}

// Target pixels to framebuffer pixels (both top row first).
void QlnGlLayer::ViewportRect(const QlnViewport& viewport, int32_t rect[4]) const
{
    const int32_t x0 = static_cast<int32_t>(std::lround(viewport.x * scaleX_));
    const int32_t x1 = static_cast<int32_t>(std::lround((viewport.x + viewport.width) * scaleX_));
    const int32_t y0 = static_cast<int32_t>(std::lround(viewport.y * scaleY_));
    const int32_t y1 = static_cast<int32_t>(std::lround((viewport.y + viewport.height) * scaleY_));
    rect[0] = x0;
    rect[1] = y0;
    rect[2] = std::max(0, x1 - x0);
    rect[3] = std::max(0, y1 - y0);
}

void QlnGlLayer::ApplyViewport(const QlnRenderState& s)
{
    const QlnViewport& v = s.viewport;
    const QlnViewport& last = applied_.viewport;
    if (applied_.valid && v.x == last.x && v.y == last.y && v.width == last.width && v.height == last.height
        && v.minZ == last.minZ && v.maxZ == last.maxZ)
        return;
    applied_.viewport = v;
    int32_t rect[4];
    ViewportRect(v, rect);
    if (!applied_.valid || !QlnSameElements(rect, applied_.rect)) {
        glViewport(rect[0], rect[1], rect[2], rect[3]);
        glScissor(rect[0], rect[1], rect[2], rect[3]);
        std::memcpy(applied_.rect, rect, sizeof rect);
        ++frameStats_.stateApplies;
    }
    if (!applied_.valid || s.viewport.minZ != applied_.minZ || s.viewport.maxZ != applied_.maxZ) {
        QlnGlDepthRange(s.viewport.minZ, s.viewport.maxZ);
        applied_.minZ = s.viewport.minZ;
        applied_.maxZ = s.viewport.maxZ;
        ++frameStats_.stateApplies;
    }
}

// Only stage 0 takes part in drawing: the colour operations of the later stages are never
// switched on, so what is bound to them is kept in the state but not sampled.
void QlnGlLayer::ApplyTexture(const QlnRenderState& s)
{
    const QlnStageState& stage = s.stages[0];
    const uint32_t name = stage.texture ? stage.texture : whiteTexture_;
    if (name != applied_.texture) {
        glBindTexture(GL_TEXTURE_2D, name);
        applied_.texture = name;
        ++frameStats_.textureBinds;
    }
    const int32_t index =
        (stage.magFilter == QlnFilter::Linear ? 2 : 0) + (stage.minFilter == QlnFilter::Linear ? 1 : 0);
    if (samplers_[index] != applied_.sampler) {
        glBindSampler(0, samplers_[index]);
        applied_.sampler = samplers_[index];
        ++frameStats_.textureBinds;
    }
}

const QlnGlProgram* QlnGlLayer::UseProgram(uint32_t features, uint32_t vertexArray)
{
    const int32_t built = shaders_.BuiltCount();
    const QlnGlProgram* program = shaders_.Program(features);
    frameStats_.shaderCompiles += shaders_.BuiltCount() - built;
    if (!program)
        return nullptr;
    if (program->id != applied_.program) {
        glUseProgram(program->id);
        applied_.program = program->id;
        ++frameStats_.stateApplies;
    }
    if (vertexArray != applied_.vertexArray) {
        glBindVertexArray(vertexArray);
        applied_.vertexArray = vertexArray;
        ++frameStats_.stateApplies;
    }
    return program;
}
