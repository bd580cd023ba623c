#include "app/capture_host.h"

#include "app/app_singletons.h"
#include "app/capture_stop.h"
#include "app/frame_selection.h"
#include "app/partial_files.h"
#include "app/run_settings.h"
#include "app/show_state.h"
#include "platform/timer.h"
#include "render/device.h"
#include "render/frame_readback.h"
#include "render/target_size.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

constexpr int kWidth = kQlnTargetWidth, kHeight = kQlnTargetHeight;
constexpr int kBenchFramesPerSlot = 16384;
// Frames read back at once: the copy of one overlaps the drawing of the next two.
constexpr int kFramesInFlight = 3;

int EncoderThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

} // namespace

CaptureHost::CaptureHost(const CaptureOptions& options, FrameSink* sink)
    : options_(options), sink_(sink), frameWidth_(kWidth * options.scale), frameHeight_(kHeight * options.scale),
      // The benchmark times every frame as captured, so it draws them all at the captured size.
      fastForward_(options.fastForward && !options.bench),
      // Keys move the show off its schedule, and with the music the timer's thread runs it.
      seeking_(fastForward_ && options.keys.empty() && !options.sound), inFlight_(QlnFrameReadback::kMaxInFlight),
      timings_(options.bench ? kBenchFramesPerSlot : 0)
{
    if (options_.renderWidth > 0) {
        frameWidth_ = options_.renderWidth;
        frameHeight_ = options_.renderHeight;
    }
    if (!options_.outDir.empty())
        writer_ = std::make_unique<PngFrameWriter>(options_.outDir, frameWidth_, frameHeight_, EncoderThreads());
}

CaptureHost::~CaptureHost()
{
    // The buffers belong to the device's context, which is gone by now.
    (void)readback_.release();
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
    if (!device.InitOffscreen(kWidth, kHeight, 1))
        return false;
    device.SetDrawing(options_.loading || !seeking_);
    const bool captured = options_.loading || !fastForward_;
    return !captured || device.SetFrameSize(frameWidth_, frameHeight_);
}

bool CaptureHost::ShouldStop()
{
    if (StopSignal() != 0 || !failure_.empty() || (writer_ != nullptr && writer_->Failed()))
        return true;
    return IsPastSelection(clock_.ShowSeconds(), options_.to, options_.at, nextAt_);
}

bool CaptureHost::StartFrame()
{
    frameStart_ = Clock::now();
    frameSlot_ = TheShowState().partIndex;
    if (ShouldStop())
        return false;
    frameWanted_ = WantsShowFrame();
    TheApp().device->SetDrawing(frameWanted_ || !seeking_);
    UseFrameSize(frameWanted_);
    return true;
}

int CaptureHost::NextKey(QlnWindow*)
{
    // One key per frame, in time order; keys due together follow on the next frames.
    if (nextKey_ < options_.keys.size() && options_.keys[nextKey_].second <= clock_.ShowSeconds())
        return options_.keys[nextKey_++].keyCode;
    return 0;
}

// The last frames are taken while the device lives, whatever ended the show.
void CaptureHost::ShowEnded() { EndReadback(); }

void CaptureHost::UseFrameSize(bool captured)
{
    // Frames not drawn keep the size they find.
    if (!fastForward_ || !TheApp().device->IsDrawing())
        return;
    QlnDevice& device = *TheApp().device;
    const int width = captured ? frameWidth_ : kWidth, height = captured ? frameHeight_ : kHeight;
    if ((device.FrameWidth() != width || device.FrameHeight() != height) && !device.SetFrameSize(width, height))
        Fail("cannot make a frame of " + std::to_string(width) + "x" + std::to_string(height));
}

void CaptureHost::ShowStarted()
{
    startupMilliseconds_ = std::chrono::duration<double, std::milli>(Clock::now() - created_).count();
    clock_.StartShow();
    std::string error;
    if (OpenOutputDirectory() && sink_ != nullptr && !sink_->OnShowStart(error))
        Fail(error);
}

bool CaptureHost::OpenOutputDirectory()
{
    if (outputOpen_ || options_.outDir.empty())
        return failure_.empty();
    outputOpen_ = true;
    std::error_code error;
    std::filesystem::create_directories(options_.outDir, error);
    if (error || !std::filesystem::is_directory(options_.outDir)) {
        Fail("cannot make the output directory " + options_.outDir);
        return false;
    }
    if (const int removed = RemovePartialFrames(options_.outDir); removed > 0)
        std::fprintf(stderr, "kelvara-capture: removed %d unfinished frame files an earlier capture left in %s\n",
                     removed, options_.outDir.c_str());
    return failure_.empty();
}

bool CaptureHost::WantsShowFrame()
{
    return IsSelectedShowFrame(clock_.ShowSeconds(), options_.from, options_.at, nextAt_);
}

void CaptureHost::Fail(const std::string& reason)
{
    if (failure_.empty())
        failure_ = reason;
}

void CaptureHost::Capture(FramePhase phase)
{
    const QlnDevice& device = *TheApp().device;
    CapturedFrame frame{phase, phase == FramePhase::Show ? clock_.ShowFrames() : clock_.LoadingFrames(),
                        clock_.ShowSeconds()};
    if (phase == FramePhase::Show) {
        firstCapturedSeconds_ = capturedShowFrames_ == 0 ? frame.showSeconds : firstCapturedSeconds_;
        lastCapturedSeconds_ = frame.showSeconds;
        ++capturedShowFrames_;
    }
    if (sink_ != nullptr)
        sink_->OnFrame(frame, device);
    if (!OpenOutputDirectory())
        return;
    const bool pixelsWanted = writer_ != nullptr || (sink_ != nullptr && sink_->WantsPixels());
    if (phase == FramePhase::Show && pixelsWanted) {
        ReadShowFrame(frame);
    } else if (writer_ != nullptr) {
        // The loading screen is read at once: start-up may still fail and take the device away.
        uint8_t* pixels = writer_->AcquireBuffer();
        device.ReadFrame(pixels, static_cast<int64_t>(frameWidth_) * frameHeight_ * 4);
        writer_->Submit(pixels, "loading", frame.number);
    } else if (options_.bench) {
        // Waiting for the renderer makes the frame time the real cost.
        device.WaitForFrame();
    }
}

void CaptureHost::ReadShowFrame(const CapturedFrame& frame)
{
    if (readback_ == nullptr)
        readback_ = std::make_unique<QlnFrameReadback>(kFramesInFlight);
    const auto take = [](void* host, int64_t tag, const uint8_t* rgba, int32_t width, int32_t height) {
        static_cast<CaptureHost*>(host)->TakePixels(tag, rgba, width, height);
    };
    inFlight_[nextTag_ % inFlight_.size()] = frame;
    if (!readback_->Start(*TheApp().device, nextTag_++, take, this))
        Fail("cannot read frame " + std::to_string(frame.number) + " back");
    if (options_.bench)
        readback_->Drain(take, this);
}

void CaptureHost::TakePixels(int64_t tag, const uint8_t* rgba, int32_t width, int32_t height)
{
    const CapturedFrame& frame = inFlight_[tag % inFlight_.size()];
    if (rgba == nullptr || width != frameWidth_ || height != frameHeight_) {
        Fail("cannot read frame " + std::to_string(frame.number) + " back");
        return;
    }
    if (writer_ != nullptr) {
        uint8_t* pixels = writer_->AcquireBuffer();
        std::memcpy(pixels, rgba, static_cast<size_t>(width) * height * 4);
        writer_->Submit(pixels, "frame", frame.number);
    }
    if (sink_ != nullptr && sink_->WantsPixels() && !sink_->OnPixels(frame, rgba))
        Fail("the video encoder stopped taking frames");
}

void CaptureHost::EndReadback()
{
    if (readback_ == nullptr)
        return;
    readback_->Drain([](void* host, int64_t tag, const uint8_t* rgba, int32_t width,
                        int32_t height) { static_cast<CaptureHost*>(host)->TakePixels(tag, rgba, width, height); },
                     this);
    readback_.reset();
}

void CaptureHost::FramePresented(FramePhase phase)
{
    if (phase == FramePhase::Fade && loadingMilliseconds_ == 0)
        loadingMilliseconds_ = std::chrono::duration<double, std::milli>(Clock::now() - created_).count();
    const bool wanted = phase == FramePhase::Show ? frameWanted_ : options_.loading;
    if (wanted)
        Capture(phase);
    else if (options_.bench && phase == FramePhase::Show)
        TheApp().device->WaitForFrame();
    if (options_.bench && phase == FramePhase::Show) {
        timings_.Record(frameSlot_, std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count());
        timings_.RecordStats(frameSlot_, TheApp().device->LastFrameStats());
    }

    const int64_t ticks = clock_.Advance();
    QlnTimer* timer = TheApp().timer;
    if (options_.sound) {
        // The timer's thread ticks in real time; show time is what it has reached.
        if (clock_.InShow() && timer != nullptr)
            clock_.SetShowTicks(std::llround(timer->Now() * 10.0));
        return;
    }
    for (int64_t i = 0; timer != nullptr && i < ticks; ++i)
        timer->Tick();
}

bool CaptureHost::FinishWriting(std::string& error)
{
    std::string failure;
    if (writer_ != nullptr && !writer_->Finish(failure))
        Fail(failure);
    error = failure_;
    return failure_.empty();
}

void CaptureHost::PrintBench(std::FILE* out) const
{
    std::fprintf(out, "start-up: %.1f ms (loading %.1f ms, then the fade-out)\n", startupMilliseconds_,
                 loadingMilliseconds_);
    timings_.Print(out);
}
