#include "platform/audio_stream.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/audio_format.h"

namespace {

// Two MP3 frames of stereo samples per decode call.
constexpr size_t kChunkSamples = 2 * 1152 * kQlnAudioChannels;
// The callback wakes the decoder when it frees a chunk; the timeout covers a missed wake.
constexpr auto kWakeTimeout = std::chrono::milliseconds(20);

int64_t ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A decoder handle set to produce only the layer's format, quietly; null on failure.
mpg123_handle* NewHandle(const QlnMpg123Library& decoder)
{
    int error = MPG123_OK;
    mpg123_handle* handle = decoder.create(nullptr, &error);
    if (!handle)
        return nullptr;
    const bool configured = decoder.param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK
        && decoder.formatNone(handle) == MPG123_OK
        && decoder.format(handle, kQlnAudioRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) == MPG123_OK;
    if (!configured) {
        decoder.destroy(handle);
        return nullptr;
    }
    return handle;
}

} // namespace

std::unique_ptr<QlnAudioStream> QlnAudioStream::Open(const QlnMpg123Library& loaded, const char* path)
{
    std::unique_ptr<QlnAudioStream> stream(new QlnAudioStream);
    if (!stream->OpenFile(loaded, path))
        return nullptr;
    stream->thread_ = std::thread([raw = stream.get()] { raw->DecodeLoop(); });
    return stream;
}

QlnAudioStream::~QlnAudioStream()
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(wakeMutex_);
            stopping_.store(true);
        }
        wake_.notify_one();
        thread_.join();
    }
    CloseFile();
}

bool QlnAudioStream::OpenFile(const QlnMpg123Library& loaded, const char* path)
{
    if (!path || !loaded.IsOpen() || !decoder_.Open(loaded.Name().c_str()) || !decoder_.LookUp())
        return false;
    handle_ = NewHandle(decoder_);
    if (!handle_)
        return false;
    if (decoder_.open(handle_, path) != MPG123_OK) {
        CloseFile();
        return false;
    }
    // Asking for the length reads the first frame: a file that is not MP3 fails here.
    lengthFrames_ = decoder_.length(handle_);
    if (lengthFrames_ == MPG123_ERR) {
        CloseFile();
        return false;
    }
    return true;
}

void QlnAudioStream::CloseFile()
{
    if (!handle_)
        return;
    decoder_.close(handle_);
    decoder_.destroy(handle_);
    handle_ = nullptr;
}

size_t QlnAudioStream::Pull(int16_t* out, size_t frames)
{
    const size_t samples = ring_.Read(out, frames * kQlnAudioChannels);
    std::memset(out + samples, 0, (frames * kQlnAudioChannels - samples) * sizeof(int16_t));
    framesPulled_.fetch_add(samples / kQlnAudioChannels, std::memory_order_release);
    if (ring_.Space() >= kChunkSamples)
        wake_.notify_one();
    return samples / kQlnAudioChannels;
}

bool QlnAudioStream::Finished() const
{
    // Counted in frames rather than by an empty ring, so that a Pull that has taken the last
    // samples but not yet counted them does not make the stream look finished early.
    return decodingDone_.load(std::memory_order_acquire) && FramesPulled() == FramesDecoded();
}

double QlnAudioStream::DecoderCpuSeconds() const
{
    return static_cast<double>(decoderCpuNanoseconds_.load(std::memory_order_relaxed)) * 1e-9;
}

void QlnAudioStream::DecodeLoop()
{
    const int64_t startCpu = ThreadCpuNanoseconds();
    while (WaitForSpace() && DecodeChunk())
        decoderCpuNanoseconds_.store(ThreadCpuNanoseconds() - startCpu, std::memory_order_relaxed);
    decoderCpuNanoseconds_.store(ThreadCpuNanoseconds() - startCpu, std::memory_order_relaxed);
    decodingDone_.store(true, std::memory_order_release);
}

// Waits until a whole chunk fits; false when the stream is being destroyed.
bool QlnAudioStream::WaitForSpace()
{
    std::unique_lock<std::mutex> lock(wakeMutex_);
    while (!stopping_.load() && ring_.Space() < kChunkSamples)
        wake_.wait_for(lock, kWakeTimeout);
    return !stopping_.load();
}

// Decodes one chunk into the ring; false at the end of the music or on a decoding error.
bool QlnAudioStream::DecodeChunk()
{
    int16_t chunk[kChunkSamples];
    size_t bytes = 0;
    const int result = decoder_.read(handle_, chunk, sizeof(chunk), &bytes);
    const size_t samples = bytes / sizeof(int16_t);
    ring_.Write(chunk, samples);
    framesDecoded_.fetch_add(samples / kQlnAudioChannels, std::memory_order_release);
    // The first read announces the output format; that is no error.
    return result == MPG123_OK || result == MPG123_NEW_FORMAT;
}
