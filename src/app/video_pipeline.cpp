#include "app/video_pipeline.h"

#include <algorithm>
#include <cstring>

namespace {

// Beyond the fitters' own, two frames wait to be fitted and one is being written.
constexpr int kSpareSlots = 3;

} // namespace

VideoPipeline::VideoPipeline(const FrameFit& fit, int sourceWidth, int sourceHeight, VideoEncoder& encoder, int fitters)
    : encoder_(encoder), slots_(static_cast<size_t>(std::max(fitters, 1) + kSpareSlots))
{
    for (Slot& slot : slots_) {
        slot.source.resize(static_cast<size_t>(sourceWidth) * sourceHeight * 4);
        slot.fitter = std::make_unique<FrameFitter>(fit, sourceWidth, sourceHeight);
    }
    for (int i = 0; i < std::max(fitters, 1); ++i)
        threads_.emplace_back([this] { Fit(); });
    threads_.emplace_back([this] { Write(); });
}

VideoPipeline::~VideoPipeline()
{
    Finish();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

bool VideoPipeline::Submit(const uint8_t* rgba)
{
    std::unique_lock lock(mutex_);
    Slot& slot = slots_[submitted_ % slots_.size()];
    changed_.wait(lock, [&] { return slot.state == SlotState::Free || failed_; });
    if (failed_)
        return false;
    lock.unlock();
    std::memcpy(slot.source.data(), rgba, slot.source.size());
    lock.lock();
    slot.state = SlotState::Filled;
    ++submitted_;
    lock.unlock();
    changed_.notify_all();
    return true;
}

bool VideoPipeline::Finish()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return written_ == submitted_; });
    return !failed_;
}

bool VideoPipeline::Failed() const
{
    std::lock_guard lock(mutex_);
    return failed_;
}

VideoPipeline::Slot* VideoPipeline::NextFilled()
{
    // The oldest filled frame first, so the writer waits as little as it can.
    for (int64_t sequence = written_; sequence < submitted_; ++sequence) {
        Slot& slot = slots_[sequence % slots_.size()];
        if (slot.state == SlotState::Filled)
            return &slot;
    }
    return nullptr;
}

void VideoPipeline::Fit()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Slot* slot = nullptr;
        changed_.wait(lock, [&] { return (slot = NextFilled()) != nullptr || stopping_; });
        if (slot == nullptr)
            return;
        slot->state = SlotState::Fitting;
        lock.unlock();
        const uint8_t* output = slot->fitter->Fit(slot->source.data());
        lock.lock();
        slot->output = output;
        slot->state = SlotState::Fitted;
        changed_.notify_all();
    }
}

void VideoPipeline::Write()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Slot* slot = nullptr;
        changed_.wait(lock, [&] {
            slot = &slots_[written_ % slots_.size()];
            return slot->state == SlotState::Fitted || stopping_;
        });
        if (slot->state != SlotState::Fitted)
            return;
        const bool skip = failed_;
        lock.unlock();
        // A frame that ffmpeg did not take would shift the music against the pictures: stop there.
        const bool written = skip || encoder_.WriteFrame(slot->output);
        lock.lock();
        failed_ = failed_ || !written;
        slot->state = SlotState::Free;
        ++written_;
        changed_.notify_all();
    }
}
