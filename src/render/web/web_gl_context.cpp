// The browser's OpenGL context: WebGL 2 on the page's canvas. A context for the window draws the
// target into the canvas; an offscreen one (the page's deterministic mode) keeps frames in the
// layer's framebuffer, where they are read back.
#include "render/gl_context.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

constexpr const char* kCanvas = "#canvas";

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
// Flat shading takes a triangle's first vertex, as on the desktop; WebGL's default is the last.
EM_JS(void, QlnWebUseFirstProvokingVertex, (int handle), {
    const gl = GL.getContext(handle).GLctx;
    const extension = gl.getExtension("WEBGL_provoking_vertex");
    if (extension)
        extension.provokingVertexWEBGL(extension.FIRST_VERTEX_CONVENTION_WEBGL);
});
// clang-format on

class QlnWebGlContext : public QlnGlContext {
public:
    ~QlnWebGlContext() override { emscripten_webgl_destroy_context(context_); }

    static QlnWebGlContext* Create(bool drawable)
    {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_FALSE; // the layer draws into its own framebuffer
        attributes.stencil = EM_FALSE;
        attributes.antialias = EM_FALSE; // a multisampled canvas could not take the blit
        attributes.premultipliedAlpha = EM_FALSE;
        attributes.preserveDrawingBuffer = EM_FALSE;
        const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
        if (context <= 0)
            return nullptr;
        QlnWebGlContext* made = new QlnWebGlContext(context, drawable);
        if (!made->MakeCurrent()) {
            delete made;
            return nullptr;
        }
        QlnWebUseFirstProvokingVertex(static_cast<int>(context));
        return made;
    }

    bool HasDrawable() const override { return drawable_; }
    void DrawableSize(int32_t& width, int32_t& height) const override
    {
        width = height = 0;
        if (drawable_)
            emscripten_get_canvas_element_size(kCanvas, &width, &height);
    }
    // The browser shows the canvas once the frame returns to it, paced by its display.
    void SetSwapInterval(int32_t) override {}
    void Swap() override {}

protected:
    bool Activate() override { return emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS; }

private:
    QlnWebGlContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context, bool drawable) : context_(context), drawable_(drawable) {}

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
    bool drawable_;
};

} // namespace

// The page has one canvas: a window that exists stands for it.
QlnGlContext* QlnGlContext::CreateForWindow(SDL_Window* window)
{
    return window ? QlnWebGlContext::Create(true) : nullptr;
}

QlnGlContext* QlnGlContext::CreateOffscreen() { return QlnWebGlContext::Create(false); }
