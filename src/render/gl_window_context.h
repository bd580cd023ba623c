// QlnGlWindowContext: an OpenGL context on an SDL window; frames are shown by swapping buffers.
#pragma once

#include "render/gl_context.h"

class QlnGlWindowContext : public QlnGlContext {
public:
    ~QlnGlWindowContext() override;

    // Null when the window was not made for OpenGL or no 3.3 core context is offered.
    static QlnGlWindowContext* Create(SDL_Window* window);

    bool HasDrawable() const override { return true; }
    void DrawableSize(int32_t& width, int32_t& height) const override;
    void SetSwapInterval(int32_t interval) override;
    void Swap() override;

protected:
    bool Activate() override;

private:
    QlnGlWindowContext(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_; // not owned
    void* context_;      // SDL_GLContext
    int32_t swapInterval_ = -1;
};
