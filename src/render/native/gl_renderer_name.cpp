#include "render/gl_renderer_name.h"

#include <cstdio>

#include "render/device.h"
#include "render/gl_api.h"
#include "render/gl_context.h"
#include "render/gl_current_context.h"

void QlnGlRendererName(char* out, int size)
{
    if (!out || size <= 0)
        return;
    std::snprintf(out, static_cast<size_t>(size), "OpenGL");
    if (QlnDevice* device = QlnDevice::Current()) {
        std::snprintf(out, static_cast<size_t>(size), "%s", device->Renderer());
        return;
    }
    // Ask a throw-away offscreen context.
    QlnKeepingCurrentGlContext([out, size] {
        if (QlnGlContext* probe = QlnGlContext::CreateOffscreen()) {
            const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            if (renderer)
                std::snprintf(out, static_cast<size_t>(size), "%s", renderer);
            delete probe;
        }
    });
}
