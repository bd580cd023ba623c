#include "app/png_frame_writer.h"

#include "app/partial_files.h"
#include "render/png_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

PngFrameWriter::PngFrameWriter(std::string directory, int width, int height, int threads)
    : directory_(std::move(directory)), width_(width), height_(height)
{
    const int bufferCount = threads * 2;
    buffers_.resize(bufferCount);
    for (int i = 0; i < bufferCount; ++i) {
        buffers_[i].resize(static_cast<size_t>(width) * height * 4);
        freeBuffers_.push_back(i);
    }
    queue_.resize(bufferCount);
    for (int i = 0; i < threads; ++i)
        workers_.emplace_back([this] { Work(); });
}

PngFrameWriter::~PngFrameWriter()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

uint8_t* PngFrameWriter::AcquireBuffer()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !freeBuffers_.empty(); });
    const int index = freeBuffers_.back();
    freeBuffers_.pop_back();
    return buffers_[index].data();
}

void PngFrameWriter::Submit(uint8_t* buffer, const char* prefix, int64_t number)
{
    Job job;
    for (size_t i = 0; i < buffers_.size(); ++i) {
        if (buffers_[i].data() == buffer)
            job.buffer = static_cast<int>(i);
    }
    std::snprintf(job.name, sizeof job.name, "%s-%06lld.png", prefix, static_cast<long long>(number));
    {
        std::lock_guard lock(mutex_);
        queue_[(queueHead_ + queueCount_) % queue_.size()] = job;
        ++queueCount_;
    }
    changed_.notify_all();
}

bool PngFrameWriter::Failed()
{
    std::lock_guard lock(mutex_);
    return !failure_.empty();
}

bool PngFrameWriter::Finish(std::string& failure)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queueCount_ == 0 && busy_ == 0; });
    failure = failure_;
    return failure_.empty();
}

void PngFrameWriter::Work()
{
    for (;;) {
        Job job;
        bool skip = false;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return queueCount_ > 0 || stopping_; });
            if (queueCount_ == 0)
                return;
            job = queue_[queueHead_];
            queueHead_ = (queueHead_ + 1) % queue_.size();
            --queueCount_;
            ++busy_;
            // One failure stops the writing: a full disk would fail every frame after it.
            skip = !failure_.empty();
        }
        std::string failure;
        const bool written = skip || Write(buffers_[job.buffer].data(), job.name, failure);
        {
            std::lock_guard lock(mutex_);
            if (!written && failure_.empty())
                failure_ = failure;
            freeBuffers_.push_back(job.buffer);
            --busy_;
        }
        changed_.notify_all();
    }
}

bool PngFrameWriter::Write(const uint8_t* pixels, const char* name, std::string& failure) const
{
    // Written under a hidden name and renamed once complete: an interrupted capture leaves only
    // whole pictures under the frames' names.
    const std::string path = directory_ + "/" + name;
    const std::string partial = directory_ + "/" + PartialFrameName(name);
    std::string cause;
    // The target's alpha is what blending left there, not a transparency: RGB only.
    if (QlnWritePng(partial.c_str(), pixels, width_, height_, 1, false, &cause)) {
        // Replacing a frame of an earlier capture: std::rename would refuse that on Windows.
        std::error_code renamed;
        std::filesystem::rename(partial, path, renamed);
        if (!renamed)
            return true;
        cause = renamed.message();
    }
    std::remove(partial.c_str());
    failure = "cannot write " + path + ": " + cause;
    return false;
}
