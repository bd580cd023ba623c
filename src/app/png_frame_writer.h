// PngFrameWriter: writes read-back frames as PNG files on worker threads, since encoding a
// frame costs more than rendering it. Buffers are recycled, so writing allocates nothing per
// frame once it runs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PngFrameWriter {
public:
    // Frames of width x height RGBA pixels into directory, with `threads` encoders.
    PngFrameWriter(std::string directory, int width, int height, int threads);
    // Waits until every submitted frame has been written.
    ~PngFrameWriter();
    PngFrameWriter(const PngFrameWriter&) = delete;
    PngFrameWriter& operator=(const PngFrameWriter&) = delete;

    // A free buffer of width x height x 4 bytes, waiting while all are being encoded.
    uint8_t* AcquireBuffer();
    // Queues the acquired buffer to be written as directory/<prefix>-<number>.png (first under a
    // hidden name, renamed once complete). After a failed write the queued frames are dropped.
    void Submit(uint8_t* buffer, const char* prefix, int64_t number);
    // True once a file could not be written.
    bool Failed();
    // Waits for the queue to drain; false once a file could not be written, with the first
    // failure as one line ("cannot write DIR/frame-000012.png: No space left on device").
    bool Finish(std::string& failure);

private:
    struct Job {
        int buffer = -1;
        char name[64] = {};
    };

    void Work();
    // Writes one file; false with the failure's line.
    bool Write(const uint8_t* pixels, const char* name, std::string& failure) const;

    std::string directory_;
    int width_, height_;
    std::vector<std::vector<uint8_t>> buffers_;
    std::vector<int> freeBuffers_;
    std::vector<Job> queue_; // a ring of buffers_.size() jobs
    size_t queueHead_ = 0, queueCount_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    std::string failure_; // the first failed write
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};
