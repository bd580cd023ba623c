// The OpenGL entry points the 3D layer calls: desktop OpenGL 3.3 core through libepoxy, or
// OpenGL ES 3.0 (WebGL 2) in the browser. The few calls that differ between the two are wrapped
// here, so the layer itself is one source for both.
#pragma once

#include <cstdint>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

// The first line of every shader, and for OpenGL ES the default precisions it has to be given.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kQlnGlslPrologue =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* kQlnGlslPrologue = "#version 330 core\n";
#endif

inline void QlnGlClearDepth(float depth)
{
#ifdef __EMSCRIPTEN__
    glClearDepthf(depth);
#else
    glClearDepth(depth);
#endif
}

inline void QlnGlDepthRange(float nearZ, float farZ)
{
#ifdef __EMSCRIPTEN__
    glDepthRangef(nearZ, farZ);
#else
    glDepthRange(nearZ, farZ);
#endif
}

// Draws count indices of the bound element buffer from byte offset as triangles: 16-bit indices
// counted from baseVertex, or in WebGL, which has no base vertex, from the buffer's start
// (baseVertex 0).
inline void QlnGlDrawIndexedTriangles(int32_t count, int64_t offset, int32_t baseVertex)
{
    void* const start = reinterpret_cast<void*>(static_cast<intptr_t>(offset));
#ifdef __EMSCRIPTEN__
    (void)baseVertex;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, start);
#else
    glDrawElementsBaseVertex(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, start, baseVertex);
#endif
}

// Gives the bound texture width x height texels of ARGB words (null: storage only): define
// makes its storage (with an alpha channel or without), else the words replace its texels.
// OpenGL ES takes no BGRA source order, so there the words are first turned into RGBA bytes,
// alpha 1 without an alpha channel; textures are uploaded while loading, not per frame.
void QlnGlTexImage(int32_t width, int32_t height, bool withAlpha, bool define, const uint32_t* pixels);
