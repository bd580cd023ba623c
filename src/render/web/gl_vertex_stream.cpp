#include "render/gl_vertex_stream.h"

#include "render/gl_api.h"

// WebGL has no base vertex and keeps index data in a buffer of its own. Each draw gives both
// buffers a fresh store of the size it needs and writes its vertices and indices at their start:
// browsers take that much faster than a write into part of a store earlier draws of the frame
// read (Firefox took several milliseconds a frame so for the show's 200-400 KiB). The data goes in
// by a sub-data write rather than with the new store: Firefox's test runs now and then stopped
// answering when every draw handed its data to bufferData.

namespace {

constexpr int64_t kLargestDrawBytes = int64_t{256} << 20;
constexpr int32_t kMaxIndices = 3 * 65536; // what one draw of 16-bit indices can name

} // namespace

void QlnGlVertexStream::Create()
{
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glGenBuffers(1, &indexBuffer_);
}

void QlnGlVertexStream::Release()
{
    if (buffer_)
        glDeleteBuffers(1, &buffer_);
    if (indexBuffer_)
        glDeleteBuffers(1, &indexBuffer_);
    buffer_ = indexBuffer_ = 0;
}

int32_t QlnGlVertexStream::Append(const void* data, int32_t count, int32_t stride)
{
    const int64_t bytes = int64_t{count} * stride;
    if (!buffer_ || bytes <= 0 || bytes > kLargestDrawBytes)
        return -1;
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
    return 0;
}

// The indices go into the element buffer of the vertex array that is bound.
bool QlnGlVertexStream::AppendIndexed(const void* vertices, int32_t vertexCount, int32_t stride,
                                      const uint16_t* indices, int32_t indexCount, int32_t& baseVertex,
                                      int64_t& indexOffset)
{
    if (vertexCount <= 0 || indexCount <= 0 || indexCount > kMaxIndices || !indexBuffer_
        || Append(vertices, vertexCount, stride) < 0)
        return false;
    const int64_t indexBytes = int64_t{indexCount} * static_cast<int64_t>(sizeof(uint16_t));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices);
    baseVertex = 0;
    indexOffset = 0;
    return true;
}
