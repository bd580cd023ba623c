// QlnGlVertexStream: the one OpenGL buffer all vertex and index data goes through. Each draw's
// data is appended; when the buffer is full it is orphaned and writing starts again at its beginning, so
// a write never touches data a pending draw may still read, and no draw allocates.
#pragma once

#include <cstdint>

class QlnGlVertexStream {
public:
    QlnGlVertexStream() = default;
    QlnGlVertexStream(const QlnGlVertexStream&) = delete;
    QlnGlVertexStream& operator=(const QlnGlVertexStream&) = delete;
    ~QlnGlVertexStream() { Release(); }

    // Makes the buffer and binds it as the array buffer, where it stays (vertex arrays that draw
    // indexed bind it as their element buffer too).
    void Create();
    // Deletes the buffer (the context must still be current).
    void Release();
    uint32_t Name() const { return buffer_; }

    // Copies count vertices of stride bytes and returns the index of the first one as a draw of
    // that stride counts it, or -1 when the data cannot be written.
    int32_t Append(const void* data, int32_t count, int32_t stride);
    // Copies vertices and then their 16-bit indices through one mapping. baseVertex is the first
    // vertex's index for that stride, indexOffset the indices' byte offset; false when nothing
    // could be written.
    bool AppendIndexed(const void* vertices, int32_t vertexCount, int32_t stride, const uint16_t* indices,
                       int32_t indexCount, int32_t& baseVertex, int64_t& indexOffset);

private:
    // Maps bytes at a whole multiple of stride (after the data written so far, or at the start of
    // a fresh buffer); null when the size is unusable or mapping fails.
    void* Map(int64_t bytes, int32_t stride, int64_t& start);
    uint32_t buffer_ = 0;
    int64_t capacity_ = 0;
    int64_t cursor_ = 0;
};
