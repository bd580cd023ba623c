// QlnTimer: the show's clock. A background tick adds 0.1 to the time value every trunc(200 / rate)
// ms (rate 100: every 2 ms, 50 units a second); once per frame Update computes the delta since the
// previous frame and runs the events that have come due. The time value is the one datum shared
// with the tick thread; everything else belongs to the thread that calls Update.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/object.h"
#include "platform/timer_event.h"

// Who ticks the clock: the timer's own thread, or its owner calling Tick (reproducible runs).
enum class QlnTimerMode { Thread, Manual };

class QlnTimer : public QlnObject {
public:
    // Starts ticking at once; a rate that the system would refuse leaves the clock stopped
    // (IsRunning false, every delta 0), which is not reported here.
    explicit QlnTimer(float rate, QlnTimerMode mode = QlnTimerMode::Thread);
    ~QlnTimer() override;

    // (Re)starts the tick with period trunc(200 / rate) ms and resets; false, stopped, when the
    // period is below 1 ms or not a number of milliseconds the system would accept.
    bool StartTicking(float rate);
    bool IsRunning() const { return periodMs_ > 0; }
    // The tick period in ms; 0 when stopped.
    int32_t PeriodMs() const { return periodMs_; }

    // One tick: time += 0.1 in float arithmetic, when running. The thread calls it; in manual
    // mode the owner does. Safe from any thread: the addition is one atomic read-add-write.
    void Tick();

    float Now() const { return time_.load(); }
    // Units that passed between the last two updates.
    float Delta() const { return delta_; }
    // Takes the new delta, then runs every unfired event whose start has come and marks those
    // whose end has come fired, in the order they were added.
    void Update();
    // Time, last time and delta to 0, every event re-armed.
    void Reset();

    // Appends the event and takes over the caller's reference; false for null or out of memory.
    bool AddEvent(QlnTimerEvent* event);
    int32_t EventCount() const { return events_.Count(); }
    QlnTimerEvent* Event(int32_t index) const { return events_.At(index); }

private:
    void StopTicking();
    void RunTicks();

    QlnTimerMode mode_;
    int32_t periodMs_ = 0;
    std::atomic<float> time_{0.0f};
    float lastTime_ = 0.0f;
    float delta_ = 0.0f;
    QlnRefArray<QlnTimerEvent> events_;

    std::thread thread_;
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    bool stop_ = false;
};
