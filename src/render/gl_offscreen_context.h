// QlnGlOffscreenContext: an OpenGL context that shows nothing (EGL on Mesa's surfaceless
// platform; on Windows a hidden window's), for tests, benchmarks and frame capture. Drawing goes
// to framebuffer objects only.
#pragma once

#include "render/gl_context.h"

class QlnGlOffscreenContext : public QlnGlContext {
public:
    ~QlnGlOffscreenContext() override;

    // Null when the system offers no such 3.3 core context.
    static QlnGlOffscreenContext* Create();

    bool HasDrawable() const override { return false; }
    void DrawableSize(int32_t& width, int32_t& height) const override { width = height = 0; }
    void SetSwapInterval(int32_t) override {}
    void Swap() override {}

protected:
    bool Activate() override;

private:
    QlnGlOffscreenContext(void* display, void* context) : display_(display), context_(context) {}

    void* display_; // EGLDisplay, shared by every offscreen context of the process; on Windows
                    // the context's own hidden SDL_Window
    void* context_; // EGLContext; on Windows an SDL_GLContext
};
