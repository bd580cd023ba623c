#include "app/capture_host.h"

#include "app/app_singletons.h"
#include "app/show_keys.h"
#include "app/show_state.h"
#include "app/run_settings.h"
#include "overlay/show_singletons.h"
#include "platform/timer.h"
#include "render/device.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kBenchFramesPerSlot = 16384;

int EncoderThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

} // namespace

CaptureHost::CaptureHost(const CaptureOptions& options, FrameSink* sink)
    : options_(options), sink_(sink), timings_(options.bench ? kBenchFramesPerSlot : 0)
{
    if (!options_.outDir.empty())
        writer_ = std::make_unique<PngFrameWriter>(options_.outDir, kWidth * options_.scale,
                                                   kHeight * options_.scale, EncoderThreads());
    if (options_.bench)
        benchFrame_.resize(static_cast<size_t>(kWidth) * kHeight * 4 * options_.scale * options_.scale);
}

bool CaptureHost::ChooseSettings(RunSettings& settings, const char*)
{
    // No screen; music only when asked for, since it ties the show to the clock.
    settings.windowMode = 1;
    settings.noSound = options_.sound ? 0 : 1;
    return true;
}

bool CaptureHost::InitDevice(QlnDevice& device, QlnWindow*, const RunSettings&)
{
    return device.InitOffscreen(kWidth, kHeight, options_.scale);
}

int CaptureHost::NextKey(QlnWindow*)
{
    frameStart_ = Clock::now();
    frameSlot_ = TheShowState().partIndex;
    const double now = ShowSeconds();
    const bool pastTo = options_.to >= 0 && now > options_.to;
    const bool pastAt = !options_.at.empty() && nextAt_ >= options_.at.size();
    if (pastTo || pastAt)
        return kKeyEscape;
    // One key per frame, in time order; keys due together follow on the next frames.
    if (nextKey_ < options_.keys.size() && options_.keys[nextKey_].second <= now)
        return options_.keys[nextKey_++].keyCode;
    return 0;
}

void CaptureHost::ShowStarted()
{
    startupMilliseconds_ = std::chrono::duration<double, std::milli>(Clock::now() - created_).count();
    inShow_ = true;
    showFrames_ = 0;
    showTicks_ = 0;
}

int64_t CaptureHost::TicksForFrame(int64_t frames) const
{
    return (frames + 1) * kTicksPerSecond / options_.fps - frames * kTicksPerSecond / options_.fps;
}

bool CaptureHost::WantsFrame(FramePhase phase)
{
    if (phase != FramePhase::Show)
        return options_.loading;
    if (options_.at.empty())
        return ShowSeconds() >= options_.from;
    bool due = false;
    while (nextAt_ < options_.at.size() && options_.at[nextAt_] <= ShowSeconds()) {
        due = true;
        ++nextAt_;
    }
    return due;
}

void CaptureHost::Capture(FramePhase phase)
{
    const QlnDevice& device = *TheApp().device;
    CapturedFrame frame{phase, phase == FramePhase::Show ? showFrames_ : loadingFrames_, ShowSeconds()};
    if (sink_ != nullptr)
        sink_->OnFrame(frame, device);
    const int64_t size = static_cast<int64_t>(device.FrameWidth()) * device.FrameHeight() * 4;
    if (writer_ != nullptr) {
        uint8_t* pixels = writer_->AcquireBuffer();
        device.ReadFrame(pixels, size);
        writer_->Submit(pixels, phase == FramePhase::Show ? "frame" : "loading", frame.number);
    } else if (options_.bench) {
        // Reading the frame back waits for the renderer, so the frame time is the real cost.
        device.ReadFrame(benchFrame_.data(), size);
    }
}

void CaptureHost::FramePresented(FramePhase phase)
{
    if (phase == FramePhase::Fade && loadingMilliseconds_ == 0)
        loadingMilliseconds_ = std::chrono::duration<double, std::milli>(Clock::now() - created_).count();
    if (WantsFrame(phase))
        Capture(phase);
    else if (options_.bench && phase == FramePhase::Show)
        TheApp().device->ReadFrame(benchFrame_.data(), static_cast<int64_t>(benchFrame_.size()));
    if (options_.bench && phase == FramePhase::Show)
        timings_.Record(frameSlot_, std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count());

    int64_t& frames = inShow_ ? showFrames_ : loadingFrames_;
    const int64_t ticks = TicksForFrame(frames);
    ++frames;
    if (inShow_)
        showTicks_ += ticks;
    QlnTimer* timer = ShowTimer();
    if (options_.sound) {
        // The timer's thread ticks in real time; show time is what it has reached.
        if (inShow_ && timer != nullptr)
            showTicks_ = std::llround(timer->Now() * 10.0);
        return;
    }
    for (int64_t i = 0; timer != nullptr && i < ticks; ++i)
        timer->Tick();
}

bool CaptureHost::FinishWriting(std::string& failedFile)
{
    return writer_ == nullptr || writer_->Finish(failedFile);
}

void CaptureHost::PrintBench(std::FILE* out) const
{
    std::fprintf(out, "start-up: %.1f ms (loading %.1f ms, then the fade-out)\n", startupMilliseconds_,
                 loadingMilliseconds_);
    timings_.Print(out);
}
