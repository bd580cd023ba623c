#include "render/frame_readback.h"

#include "render/device.h"

#include <algorithm>
#include <epoxy/gl.h>

QlnFrameReadback::QlnFrameReadback(int inFlight) : capacity_(std::clamp(inFlight, 1, kMaxInFlight))
{
    for (int i = 0; i < capacity_; ++i)
        glGenBuffers(1, &slots_[i].buffer);
}

QlnFrameReadback::~QlnFrameReadback()
{
    for (int i = 0; i < capacity_; ++i) {
        if (slots_[i].fence != nullptr)
            glDeleteSync(static_cast<GLsync>(slots_[i].fence));
        glDeleteBuffers(1, &slots_[i].buffer);
    }
}

bool QlnFrameReadback::Start(const QlnDevice& device, int64_t tag, Receiver receive, void* context)
{
    if (count_ == capacity_)
        TakeOldest(receive, context);
    Slot& slot = slots_[(first_ + count_) % capacity_];
    slot.width = device.FrameWidth();
    slot.height = device.FrameHeight();
    slot.tag = tag;
    const int64_t bytes = int64_t{slot.width} * slot.height * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    if (bytes != slot.bytes) {
        glBufferData(GL_PIXEL_PACK_BUFFER, bytes, nullptr, GL_STREAM_READ);
        slot.bytes = bytes;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (bytes == 0 || !device.ReadFrameToPackBuffer(slot.buffer))
        return false;
    slot.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush(); // so the fence is sure to be reached
    ++count_;
    return true;
}

void QlnFrameReadback::Drain(Receiver receive, void* context)
{
    while (count_ > 0)
        TakeOldest(receive, context);
}

void QlnFrameReadback::TakeOldest(Receiver receive, void* context)
{
    Slot& slot = slots_[first_];
    first_ = (first_ + 1) % capacity_;
    --count_;
    if (slot.fence != nullptr) {
        glClientWaitSync(static_cast<GLsync>(slot.fence), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(static_cast<GLsync>(slot.fence));
        slot.fence = nullptr;
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, slot.buffer);
    const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, slot.bytes, GL_MAP_READ_BIT);
    receive(context, slot.tag, static_cast<const uint8_t*>(pixels), slot.width, slot.height);
    if (pixels != nullptr)
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}
