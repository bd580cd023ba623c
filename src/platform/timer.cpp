#include "platform/timer.h"

#include <chrono>
#include <cmath>

namespace {

// The longest period a system periodic timer accepts, in ms.
constexpr float kLongestPeriodMs = 1000000.0f;

// trunc(200 / rate) in ms, or 0 when the system would refuse it.
int32_t PeriodFor(float rate)
{
    const float period = std::trunc(200.0f / rate);
    if (!(period >= 1.0f && period <= kLongestPeriodMs))
        return 0;
    return static_cast<int32_t>(period);
}

} // namespace

QlnTimer::QlnTimer(float rate, QlnTimerMode mode) : mode_(mode) { StartTicking(rate); }

QlnTimer::~QlnTimer() { StopTicking(); }

bool QlnTimer::StartTicking(float rate)
{
    StopTicking();
    const int32_t period = PeriodFor(rate);
    if (period == 0)
        return false;
    periodMs_ = period;
    Reset();
    if (mode_ == QlnTimerMode::Thread) {
        stop_ = false;
        thread_ = std::thread(&QlnTimer::RunTicks, this);
    }
    return true;
}

void QlnTimer::StopTicking()
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(stopMutex_);
            stop_ = true;
        }
        stopSignal_.notify_all();
        thread_.join();
    }
    periodMs_ = 0;
}

void QlnTimer::RunTicks()
{
    // Absolute deadlines: a late wake-up does not push later ticks back, so the count keeps time.
    const auto period = std::chrono::milliseconds(periodMs_);
    auto deadline = std::chrono::steady_clock::now() + period;
    std::unique_lock<std::mutex> lock(stopMutex_);
    while (!stopSignal_.wait_until(lock, deadline, [this] { return stop_; })) {
        Tick();
        deadline += period;
    }
}

void QlnTimer::Tick()
{
    if (periodMs_ == 0)
        return;
    // One atomic read-add-write: a Reset between the read and the write makes the exchange fail
    // and the tick is added to the new value instead of overwriting it.
    float current = time_.load();
    while (!time_.compare_exchange_weak(current, current + 0.1f)) {}
}

void QlnTimer::Update()
{
    const float now = time_.load();
    const float delta = now - lastTime_;
    delta_ = delta;
    if (delta > 0.0f)
        lastTime_ = now;

    // Count re-read each turn: an action may add events.
    for (int32_t i = 0; i < events_.Count(); ++i) {
        QlnTimerEvent* event = events_.At(i);
        if (event->IsFired())
            continue;
        // One reading per event, so an event whose start and end are equal cannot be marked
        // fired by a tick that lands between the two comparisons without its action running.
        const float time = time_.load();
        if (event->Start() <= time)
            event->Fire(this);
        if (event->End() <= time)
            event->SetFired(true);
    }
}

void QlnTimer::Reset()
{
    time_.store(0.0f);
    lastTime_ = 0.0f;
    delta_ = 0.0f;
    for (QlnTimerEvent* event : events_)
        event->SetFired(false);
}

bool QlnTimer::AddEvent(QlnTimerEvent* event)
{
    if (!event || !events_.Append(event))
        return false;
    event->Release(); // the list took a reference; the caller's becomes the list's
    return true;
}
