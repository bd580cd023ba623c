// QlnGlVertexStream: the one OpenGL buffer all vertex and index data goes through. On the desktop
// each draw's data is appended; when the buffer is full it is orphaned and writing starts again at
// its beginning, so a write never touches data a pending draw may still read, and no draw
// allocates. WebGL's stream (web/) keeps index data in a second buffer and gives each draw fresh
// stores of both.
#pragma once

#include <cstdint>

class QlnGlVertexStream {
public:
    QlnGlVertexStream() = default;
    QlnGlVertexStream(const QlnGlVertexStream&) = delete;
    QlnGlVertexStream& operator=(const QlnGlVertexStream&) = delete;
    ~QlnGlVertexStream() { Release(); }

    // Makes the buffer and binds it as the array buffer, where it stays (vertex arrays that draw
    // indexed bind IndexName() as their element buffer).
    void Create();
    // Deletes the buffer (the context must still be current).
    void Release();
    uint32_t Name() const { return buffer_; }
    uint32_t IndexName() const { return indexBuffer_ ? indexBuffer_ : buffer_; }

    // Copies count vertices of stride bytes and returns the index of the first one as a draw of
    // that stride counts it, or -1 when the data cannot be written.
    int32_t Append(const void* data, int32_t count, int32_t stride);
    // Copies vertices and then their 16-bit indices. baseVertex is the first vertex's index for
    // that stride (0 where the indices were written counted from the buffer's start), indexOffset
    // the indices' byte offset in IndexName(); false when nothing could be written.
    bool AppendIndexed(const void* vertices, int32_t vertexCount, int32_t stride, const uint16_t* indices,
                       int32_t indexCount, int32_t& baseVertex, int64_t& indexOffset);

private:
    // Desktop only: finds room for bytes at a whole multiple of stride (after the data written so
    // far, or at the start of a fresh buffer); false when the size is unusable.
    bool Reserve(int64_t bytes, int32_t stride, int64_t& start);
    // Maps bytes at such a place; null when the size is unusable or mapping fails.
    void* Map(int64_t bytes, int32_t stride, int64_t& start);

    uint32_t buffer_ = 0;
    int64_t capacity_ = 0;
    int64_t cursor_ = 0;
    uint32_t indexBuffer_ = 0; // WebGL only
};
