#include "app/png_frame_writer.h"

#include <cstdio>
#include <filesystem>
#include <png.h>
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

bool PngFrameWriter::Finish(std::string& failedFile)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queueCount_ == 0 && busy_ == 0; });
    failedFile = failedFile_;
    return failedFile_.empty();
}

void PngFrameWriter::Work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return queueCount_ > 0 || stopping_; });
            if (queueCount_ == 0)
                return;
            job = queue_[queueHead_];
            queueHead_ = (queueHead_ + 1) % queue_.size();
            --queueCount_;
            ++busy_;
        }
        const bool written = Write(buffers_[job.buffer].data(), job.name);
        {
            std::lock_guard lock(mutex_);
            if (!written && failedFile_.empty())
                failedFile_ = directory_ + "/" + job.name;
            freeBuffers_.push_back(job.buffer);
            --busy_;
        }
        changed_.notify_all();
    }
}

bool PngFrameWriter::Write(const uint8_t* pixels, const char* name) const
{
    // Written under a hidden name and renamed once complete: an interrupted capture leaves only
    // whole pictures under the frames' names.
    const std::string path = directory_ + "/" + name;
    const std::string partial = directory_ + "/." + name + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool encoded = Encode(pixels, file);
    const bool closed = std::fclose(file) == 0;
    // Replacing a frame of an earlier capture: std::rename would refuse that on Windows.
    std::error_code renamed;
    if (encoded && closed)
        std::filesystem::rename(partial, path, renamed);
    if (encoded && closed && !renamed)
        return true;
    std::remove(partial.c_str());
    return false;
}

bool PngFrameWriter::Encode(const uint8_t* pixels, FILE* file) const
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    volatile bool ok = info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) != 0)
        ok = false;
    else if (ok) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        // The target's alpha is what blending left there, not a transparency: write RGB only.
        png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
        for (int y = 0; y < height_; ++y)
            png_write_row(png, pixels + static_cast<size_t>(y) * width_ * 4);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return ok && std::fflush(file) == 0 && !std::ferror(file);
}
