/*
 * Checks how the timer turns ticks into time, time into deltas and events, and how it behaves with
 * real threads. Most tests use manual mode, where time moves only through Tick, so results can be
 * compared exactly with the same float additions done by Accumulated. Update then takes in the
 * time reached, sets Delta and fires due events, whose action records a name in the global
 * g_fired. The last tests tick from two threads at once and let the timer run its own thread.
 */
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// The order in which actions ran, as "name@time" entries.
std::vector<std::string> g_fired;

// An event that leaves a trace: its action appends the name to g_fired, and its destructor counts
// into an optional counter so a test can see when the timer let go of it.
struct NamedEvent : QlnTimerEvent {
    NamedEvent(float start, float end, const char* name, int* destroyed = nullptr)
        : QlnTimerEvent(start, end, &Record), name(name), destroyed(destroyed)
    {}
    ~NamedEvent() override
    {
        if (destroyed)
            ++*destroyed;
    }
    static void Record(QlnTimer* timer, QlnTimerEvent* event)
    {
        // The downcast holds because Record is installed only by NamedEvent's own constructor.
        g_fired.push_back(static_cast<NamedEvent*>(event)->name);
    }
    const char* name;
    int* destroyed;
};

class ManualTimer : public ::testing::Test {
protected:
    // g_fired is global and would otherwise carry names over from an earlier test.
    void SetUp() override { g_fired.clear(); }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            timer.Tick();
    }
    QlnTimer timer{100.0f, QlnTimerMode::Manual};
};

// What n additions of 0.1f to 0 give in 32-bit float arithmetic.
float Accumulated(int n)
{
    // volatile makes every partial sum go through a stored 32-bit float, so no extra precision or
    // folding can change the rounding.
    volatile float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum = sum + 0.1f;
    return sum;
}

TEST(TimerPeriod, IsTwoHundredOverTheRateTruncatedAndZeroIsRefused)
{
    struct Case {
        float rate;
        int32_t period;
    };
    // For example 200 / 3 = 66.67 gives 66 and 200 / 150 = 1.33 gives 1, while 200 / 201 falls
    // below 1 and gives 0, which means refused. Negative, NaN and extremely small rates are
    // refused as well.
    const Case cases[] = {
        {100.0f, 2}, {1.0f, 200}, {3.0f, 66}, {150.0f, 1},
        {201.0f, 0}, {0.0f, 0},   {-5.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e-6f, 0},
    };
    for (const Case& c : cases) {
        QlnTimer timer(c.rate, QlnTimerMode::Manual);
        EXPECT_EQ(timer.PeriodMs(), c.period) << c.rate;
        EXPECT_EQ(timer.IsRunning(), c.period > 0) << c.rate;
    }
}

TEST(TimerPeriod, ARefusedTimerNeverAdvances)
{
    QlnTimer timer(400.0f, QlnTimerMode::Manual);
    // Both rates truncate to zero: 200 / 400 = 0.5 and 200 / 250 = 0.8.
    EXPECT_FALSE(timer.StartTicking(250.0f));
    timer.Tick();
    timer.Update();
    EXPECT_EQ(timer.Now(), 0.0f);
    EXPECT_EQ(timer.Delta(), 0.0f);
}

TEST_F(ManualTimer, EachTickAddsATenthInFloatArithmetic)
{
    Ticks(1000);
    EXPECT_EQ(timer.Now(), Accumulated(1000));
    EXPECT_NE(timer.Now(), 100.0f); // the rounding of repeated addition shows
}

TEST_F(ManualTimer, GrowthPerTickFollowsTheFloatPrecisionOfTheMagnitude)
{
    struct Case {
        float from;
        float growth;
    };
    // Between 2048 and 4096 floats lie 1/4096 apart, so 0.1 (409.6 steps) rounds to 410 steps, or
    // 0.10009765625. From 8192 they lie 1/1024 apart, and 102.4 steps round down to 102, or
    // 0.099609375.
    const Case cases[] = {
        {2048.0f, 0.10009765625f}, {4096.0f, 0.10009765625f}, {8192.0f, 0.099609375f}, {12000.0f, 0.099609375f}};
    for (const Case& c : cases) {
        // The timer is not reset between cases, so the starting values must ascend.
        while (timer.Now() < c.from)
            timer.Tick();
        const float before = timer.Now();
        timer.Tick();
        EXPECT_EQ(timer.Now() - before, c.growth) << c.from;
    }
}

TEST_F(ManualTimer, DeltaIsTheTimeSinceThePreviousUpdateThatSawItAdvance)
{
    Ticks(10);
    timer.Update();
    EXPECT_EQ(timer.Delta(), Accumulated(10));
    timer.Update();
    EXPECT_EQ(timer.Delta(), 0.0f); // no tick in between
    Ticks(5);
    timer.Update();
    // Not Accumulated(5): the additions from 10 to 15 ticks round at a larger magnitude than those
    // from zero.
    EXPECT_EQ(timer.Delta(), Accumulated(15) - Accumulated(10));

    Ticks(20);
    timer.Reset();
    // Reset also drops the 20 ticks that no Update has seen yet.
    EXPECT_EQ(timer.Delta(), 0.0f);
    Ticks(3);
    timer.Update();
    EXPECT_EQ(timer.Delta(), Accumulated(3)); // since the reset, not since the last update
}

TEST_F(ManualTimer, EventsWithEqualStartAndEndFireOnceInListOrder)
{
    // Added before "a" although due later, so that list order and time order give different
    // results.
    EXPECT_TRUE(timer.AddEvent(new NamedEvent(1.0f, 1.0f, "b")));
    EXPECT_TRUE(timer.AddEvent(new NamedEvent(0.5f, 0.5f, "a")));
    EXPECT_TRUE(timer.AddEvent(new NamedEvent(3.0f, 3.0f, "c")));
    EXPECT_FALSE(timer.AddEvent(nullptr));
    EXPECT_EQ(timer.EventCount(), 3);

    Ticks(4); // 0.4
    timer.Update();
    EXPECT_TRUE(g_fired.empty());
    Ticks(7); // 1.1: both earlier events are due; they run in the order they were added
    timer.Update();
    EXPECT_EQ(g_fired, (std::vector<std::string>{"b", "a"}));
    timer.Update();
    Ticks(30);
    timer.Update();
    timer.Update();
    EXPECT_EQ(g_fired, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(timer.Event(2)->IsFired());

    // Reset re-arms every event.
    timer.Reset();
    EXPECT_FALSE(timer.Event(0)->IsFired());
    Ticks(10);
    timer.Update();
    // Ten ticks reach 1.0 again, so "b" and "a" fire a second time and join the three earlier
    // entries; "c" at 3.0 is not due yet.
    EXPECT_EQ(g_fired.size(), 5u);
}

TEST_F(ManualTimer, AnEventWithALaterEndFiresAtEveryUpdateUntilThen)
{
    timer.AddEvent(new NamedEvent(1.0f, 2.0f, "span"));
    for (int update = 0; update < 6; ++update) {
        Ticks(5);
        timer.Update();
    }
    // Updates at 0.5, 1.0, 1.5, 2.0 (ends it), 2.5, 3.0: it runs at 1.0, 1.5 and 2.0.
    EXPECT_EQ(g_fired.size(), 3u);
}

TEST_F(ManualTimer, AnEventAddedAfterItsTimeFiresAtTheNextUpdate)
{
    Ticks(50);
    timer.Update();
    timer.AddEvent(new NamedEvent(1.0f, 1.0f, "late"));
    timer.Update(); // no tick since: still due
    EXPECT_EQ(g_fired, std::vector<std::string>{"late"});
}

TEST(TimerEvents, TheTimerTakesOverTheCallersReferenceAndReleasesItAtTheEnd)
{
    int destroyed = 0;
    auto* event = new NamedEvent(0.0f, 0.0f, "x", &destroyed);
    {
        QlnTimer timer(100.0f, QlnTimerMode::Manual);
        ASSERT_TRUE(timer.AddEvent(event));
        // Still 1: AddEvent takes no reference of its own, so the caller must not release the
        // event after a successful add.
        EXPECT_EQ(event->RefCount(), 1);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(TimerEvents, FireNeedsATimerAndAnAction)
{
    g_fired.clear();
    // The events in this test live on the stack and are fired directly; given to AddEvent, they
    // would be released by the timer.
    QlnTimerEvent silent(0.0f, 0.0f, nullptr);
    QlnTimer timer(100.0f, QlnTimerMode::Manual);
    silent.Fire(&timer); // no action: nothing happens
    NamedEvent named(0.0f, 0.0f, "n");
    named.Fire(nullptr);
    EXPECT_TRUE(g_fired.empty());
    named.Fire(&timer);
    EXPECT_EQ(g_fired.size(), 1u);
}

TEST(TimerConcurrency, TicksFromTwoThreadsAreNeverLost)
{
    QlnTimer timer(100.0f, QlnTimerMode::Manual);
    constexpr int kTicks = 100000;
    auto tick = [&timer] {
        for (int i = 0; i < kTicks; ++i)
            timer.Tick();
    };
    std::thread other(tick);
    tick();
    other.join();
    // Each tick adds the same amount, so the interleaving of the threads does not matter, only the
    // total of 200000 ticks.
    EXPECT_EQ(timer.Now(), Accumulated(2 * kTicks));
}

TEST(TimerThread, TimeAdvancesOnItsOwnAndStopsWhenTheTickIsRefused)
{
    QlnTimer timer(100.0f);
    ASSERT_TRUE(timer.IsRunning());
    // Time 0.5 takes five ticks at a 2 ms period; the ten seconds only bound the wait if the
    // thread does not run.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (timer.Now() < 0.5f && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(timer.Now(), 0.5f);
    timer.Update();
    EXPECT_GT(timer.Delta(), 0.0f);

    EXPECT_FALSE(timer.StartTicking(1000.0f)); // stops the thread before refusing
    const float stopped = timer.Now();
    // Five of the earlier 2 ms periods, long enough for a thread that was still ticking to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(timer.Now(), stopped);

    // A long period must not hold up destruction (the tick wait is interrupted).
    EXPECT_TRUE(timer.StartTicking(0.01f));
    EXPECT_EQ(timer.PeriodMs(), 20000);
}

} // namespace
