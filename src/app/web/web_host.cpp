#include "app/web/web_host.h"

#include "app/app_singletons.h"
#include "app/frame_selection.h"
#include "app/run_settings.h"
#include "app/show_keys.h"
#include "app/show_state.h"
#include "app/web/web_seek.h"
#include "engine/random.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "render/device.h"
#include "render/target_size.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = kQlnTargetWidth, kHeight = kQlnTargetHeight, kBitsPerPixel = 16;
constexpr double kMillisecondsPerTick = 1000.0 / FrameClock::kTicksPerSecond;
constexpr int kBenchFramesPerSlot = 16384;
constexpr double kSeekTurnMilliseconds = 50; // a seek keeps the thread at most this long
constexpr double kUnitsPerSecond = 50.0;     // the timer's units: 0.1 a tick

} // namespace

WebHost::WebHost(const WebRunOptions& options)
    : options_(options), timings_(options.bench ? kBenchFramesPerSlot : 0),
      frame_(static_cast<size_t>(kWidth) * kHeight * 4)
{}

bool WebHost::ChooseSettings(RunSettings& settings, const char* information)
{
    settings.windowMode = 1;
    tickedTimer_ = nullptr;
    clock_.Restart();
    nextAt_ = 0;
    seekTo_ = -1;
    restartForSeek_ = seekFrame_ = musicHeld_ = false;
    if (options_.deterministic) {
        settings.noSound = options_.sound ? 0 : 1;
        return true;
    }
    // The start screen shows the information text the desktop's dialog would.
    settings.noSound = WaitForStart(information).noSound ? 1 : 0;
    return true;
}

QlnWindow* WebHost::MakeWindow(const char* title)
{
    return options_.deterministic ? nullptr : new QlnWindow(kWidth, kHeight, kQlnWindowVisible, title);
}

bool WebHost::InitDevice(QlnDevice& device, QlnWindow* window, const RunSettings&)
{
    if (options_.deterministic)
        return device.InitOffscreen(kWidth, kHeight, 1);
    return device.InitDefault(kWidth, kHeight, kBitsPerPixel, kDeviceWindowed, window);
}

bool WebHost::StartFrame()
{
    frameStart_ = PageClockMilliseconds();
    frameSlot_ = TheShowState().partIndex;
    if (!options_.deterministic) {
        StartSeekFrame();
        return true;
    }
    if (IsPastSelection(clock_.ShowSeconds(), options_.to, options_.at, nextAt_))
        return false;
    // As the capture seeks: a frame not handed over runs its updates undrawn (a bench draws all).
    showFrameSelected_ = IsSelectedShowFrame(clock_.ShowSeconds(), options_.from, options_.at, nextAt_);
    TheApp().device->SetDrawing(showFrameSelected_ || options_.bench);
    if (showFrameSelected_ && musicHeld_)
        ArriveAt(clock_.ShowSeconds());
    return true;
}

void WebHost::StartSeek(double seconds, bool restart)
{
    seekTo_ = seconds;
    restartForSeek_ = restart;
    seekClock_.Restart();
    seekClock_.StartShow();
    musicHeld_ = true;
    TellSeekStarted();
}

// A frame of a seek runs undrawn until the first at or after the moment asked for.
void WebHost::StartSeekFrame()
{
    if (const double asked = TakeSeekRequest(); asked >= 0)
        StartSeek(asked, true);
    seekFrame_ = seekTo_ >= 0 && seekClock_.ShowSeconds() < seekTo_;
    TheApp().device->SetDrawing(!seekFrame_);
    if (seekTo_ >= 0 && !seekFrame_) {
        seekTo_ = -1;
        tickedTimer_ = nullptr; // the page's clock goes on from this frame
        ArriveAt(seekClock_.ShowSeconds());
    }
}

void WebHost::ArriveAt(double showSeconds)
{
    musicHeld_ = false;
    TellSeekArrived(showSeconds);
}

int WebHost::NextKey(QlnWindow* window)
{
    if (restartForSeek_) {
        // The restart draws the random values the show's start drew, from where they began.
        restartForSeek_ = false;
        QlnRandom::Shared().Seed(randomAtShowStart_);
        return kKeyR;
    }
    const int key = window != nullptr ? window->Pump() : 0;
    // A browser takes the Esc that leaves full screen for itself; leaving it is the viewer's Esc.
    return key == 0 && TakeFullScreenLeft() ? kKeyEscape : key;
}

void WebHost::ShowStarted()
{
    clock_.StartShow();
    TellSchedule(options_.fps);
    if (options_.startAt <= 0)
        return;
    if (options_.deterministic) {
        musicHeld_ = true;
        TellSeekStarted();
    } else {
        StartSeek(options_.startAt, false);
    }
}

bool WebHost::WantsFrame(FramePhase phase)
{
    if (phase != FramePhase::Show)
        return std::binary_search(options_.loading.begin(), options_.loading.end(), clock_.LoadingFrames());
    // A bench measures the drawing, as kelvara-capture --bench without --out: no frame is handed.
    return showFrameSelected_ && !options_.bench;
}

void WebHost::HandFrame(FramePhase phase)
{
    const QlnDevice& device = *TheApp().device;
    if (!device.ReadFrame(frame_.data(), static_cast<int64_t>(frame_.size())))
        return;
    const int64_t number = phase == FramePhase::Show ? clock_.ShowFrames() : clock_.LoadingFrames();
    HandFrameToPage(static_cast<int>(phase), number, clock_.ShowSeconds(), frame_.data(), device.FrameWidth(),
                    device.FrameHeight());
}

void WebHost::FramePresented(FramePhase phase)
{
    // The last loading-screen frame's is the sequence's state as the show's start is made.
    if (phase != FramePhase::Show)
        randomAtShowStart_ = QlnRandom::Shared().State();
    if (options_.deterministic) {
        if (WantsFrame(phase))
            HandFrame(phase);
        else if (options_.bench && phase == FramePhase::Show)
            TheApp().device->WaitForFrame(); // the frame time is the renderer's real cost
        if (options_.bench && phase == FramePhase::Show) {
            timings_.Record(frameSlot_, PageClockMilliseconds() - frameStart_);
            timings_.RecordStats(frameSlot_, TheApp().device->LastFrameStats());
        }
        TickByFrames(clock_);
    } else if (seekFrame_) {
        TickByFrames(seekClock_);
    } else {
        TickFromClock(phase);
    }
    // A seek's frames do not wait for the screen, and give the browser its turn only now and then.
    if (seekFrame_) {
        if (PageClockMilliseconds() - lastYield_ < kSeekTurnMilliseconds)
            return;
        lastYield_ = PageClockMilliseconds();
    }
    WaitForNextFrame(options_.deterministic || seekFrame_);
}

void WebHost::TickByFrames(FrameClock& clock)
{
    const int64_t ticks = clock.Advance();
    QlnTimer* timer = TheApp().timer;
    for (int64_t i = 0; timer != nullptr && i < ticks; ++i)
        timer->Tick();
}

// Every tick due by the page's clock since the timer was made, however late the frame is.
void WebHost::TickFromClock(FramePhase phase)
{
    QlnTimer* timer = TheApp().timer;
    if (timer == nullptr) {
        TellFramePresented(static_cast<int>(phase), 0);
        return;
    }
    const double now = PageClockMilliseconds();
    if (timer != tickedTimer_) {
        tickedTimer_ = timer;
        clockStart_ = now;
        ticksGiven_ = 0;
    }
    const int64_t due = static_cast<int64_t>((now - clockStart_) / kMillisecondsPerTick);
    for (; ticksGiven_ < due; ++ticksGiven_)
        timer->Tick();
    TellFramePresented(static_cast<int>(phase), timer->Now() / kUnitsPerSecond);
}

std::string WebHost::BenchReport()
{
    if (!options_.bench)
        return {};
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (out == nullptr)
        return {};
    timings_.Print(out);
    std::fclose(out);
    std::string report(text, size);
    std::free(text);
    return report;
}
