#include "render/gl_vertex_stream.h"

#include <cstring>

#include "render/gl_api.h"

namespace {

constexpr int64_t kInitialBytes = 4 << 20;
constexpr int64_t kLargestDrawBytes = int64_t{256} << 20;

} // namespace

void QlnGlVertexStream::Create()
{
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    capacity_ = kInitialBytes;
    cursor_ = 0;
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
}

void QlnGlVertexStream::Release()
{
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    capacity_ = cursor_ = 0;
}

int32_t QlnGlVertexStream::Append(const void* data, int32_t count, int32_t stride)
{
    const int64_t bytes = int64_t{count} * stride;
    if (!buffer_ || bytes <= 0 || bytes > kLargestDrawBytes)
        return -1;
    // Start on a whole vertex so that the draw can name it by index.
    int64_t start = (cursor_ + stride - 1) / stride * stride;
    if (start + bytes > capacity_) {
        while (capacity_ < bytes)
            capacity_ *= 2;
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
        start = 0;
    }
#ifdef __EMSCRIPTEN__
    // WebGL maps no buffers; a sub-data write of the fresh range is its streaming path.
    glBufferSubData(GL_ARRAY_BUFFER, start, bytes, data);
#else
    // Unsynchronised: the range is fresh, so OpenGL need not wait for earlier draws.
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, start, bytes,
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (!target)
        return -1;
    std::memcpy(target, data, static_cast<size_t>(bytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
#endif
    cursor_ = start + bytes;
    return static_cast<int32_t>(start / stride);
}
