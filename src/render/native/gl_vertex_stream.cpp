#include "render/gl_vertex_stream.h"

#include <cstring>

#include "render/gl_api.h"

namespace {

constexpr int64_t kInitialBytes = 4 << 20;
constexpr int64_t kLargestDrawBytes = int64_t{256} << 20;
constexpr int32_t kMaxIndices = 3 * 65536; // what one draw of 16-bit indices can name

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

bool QlnGlVertexStream::Reserve(int64_t bytes, int32_t stride, int64_t& start)
{
    if (!buffer_ || bytes <= 0 || bytes > kLargestDrawBytes)
        return false;
    // Start on a whole vertex so that the draw can name it by index.
    start = (cursor_ + stride - 1) / stride * stride;
    if (start + bytes > capacity_) {
        while (capacity_ < bytes)
            capacity_ *= 2;
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
        start = 0;
    }
    return true;
}

void* QlnGlVertexStream::Map(int64_t bytes, int32_t stride, int64_t& start)
{
    if (!Reserve(bytes, stride, start))
        return nullptr;
    // Unsynchronised: the range is fresh, so OpenGL need not wait for earlier draws.
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, start, bytes,
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target)
        cursor_ = start + bytes;
    return target;
}

int32_t QlnGlVertexStream::Append(const void* data, int32_t count, int32_t stride)
{
    const int64_t bytes = int64_t{count} * stride;
    int64_t start = 0;
    void* target = Map(bytes, stride, start);
    if (!target)
        return -1;
    std::memcpy(target, data, static_cast<size_t>(bytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    return static_cast<int32_t>(start / stride);
}

bool QlnGlVertexStream::AppendIndexed(const void* vertices, int32_t vertexCount, int32_t stride,
                                      const uint16_t* indices, int32_t indexCount, int32_t& baseVertex,
                                      int64_t& indexOffset)
{
    if (vertexCount <= 0 || indexCount <= 0 || indexCount > kMaxIndices)
        return false;
    const int64_t vertexBytes = int64_t{vertexCount} * stride;
    const int64_t indexStart = (vertexBytes + 3) / 4 * 4;
    const int64_t indexBytes = int64_t{indexCount} * static_cast<int64_t>(sizeof(uint16_t));
    int64_t start = 0;
    auto* target = static_cast<uint8_t*>(Map(indexStart + indexBytes, stride, start));
    if (!target)
        return false;
    std::memcpy(target, vertices, static_cast<size_t>(vertexBytes));
    std::memcpy(target + indexStart, indices, static_cast<size_t>(indexBytes));
    glUnmapBuffer(GL_ARRAY_BUFFER);
    baseVertex = static_cast<int32_t>(start / stride);
    indexOffset = start + indexStart;
    return true;
}
