#include "render/gl_offscreen_context.h"

#include <epoxy/egl.h>

namespace {

// The surfaceless display is initialised once and kept for the life of the process:
// terminating it would destroy the contexts of every other offscreen device as well.
EGLDisplay SurfacelessDisplay()
{
    static EGLDisplay display = [] {
        if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
            return EGL_NO_DISPLAY;
        EGLDisplay candidate = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (candidate == EGL_NO_DISPLAY || !eglInitialize(candidate, &major, &minor))
            return EGL_NO_DISPLAY;
        return candidate;
    }();
    return display;
}

} // namespace

QlnGlContext* QlnGlContext::CreateOffscreen() { return QlnGlOffscreenContext::Create(); }

QlnGlOffscreenContext* QlnGlOffscreenContext::Create()
{
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context") || !eglBindAPI(EGL_OPENGL_API))
        return nullptr;
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,        EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE,
    };
    // The surfaceless platform offers no configs; a configless context is all it needs.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        return nullptr;
    }
    QlnGlOffscreenContext* made = new QlnGlOffscreenContext(display, context);
    made->MarkCurrent();
    return made;
}

QlnGlOffscreenContext::~QlnGlOffscreenContext()
{
    if (eglGetCurrentContext() == context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

bool QlnGlOffscreenContext::Activate()
{
    if (eglGetCurrentContext() == context_)
        return true;
    return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
}
