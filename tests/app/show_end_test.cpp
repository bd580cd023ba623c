// The show's end as computed is the time of the last frame the show itself draws, at any rate,
// and that frame can be asked for.
#include "app/show_end.h"
#include "app/show_fixture.h"

#include <gtest/gtest.h>

namespace {

class LastFrameSink : public FrameSink {
public:
    int frames = 0;
    double last = -1;
    void OnFrame(const CapturedFrame& frame, const QlnDevice&) override
    {
        if (frame.phase != FramePhase::Show)
            return;
        ++frames;
        last = frame.showSeconds;
    }
};

} // namespace

TEST(ShowEnd, IsTheLastFrameTheShowDrawsAndThatFrameCanBeAskedFor)
{
    for (const int fps : {1, 24, 60, 500}) {
        SCOPED_TRACE(fps);
        const double end = ShowEndSeconds(fps);
        EXPECT_GT(end, 222.6);
        EXPECT_LT(end, 224.1);

        CaptureOptions options;
        options.fps = fps;
        options.from = end - 0.05; // a few frames before it at the higher rates
        LastFrameSink run;
        ASSERT_EQ(showtest::RunBuiltShow(options, &run), 0) << "is the show's data built?";
        EXPECT_EQ(run.last, end) << "the show ran on past its computed end, or stopped before it";

        options.from = 0;
        options.at = {end};
        LastFrameSink asked;
        ASSERT_EQ(showtest::RunBuiltShow(options, &asked), 0);
        EXPECT_EQ(asked.frames, 1);
        EXPECT_EQ(asked.last, end);
    }
}
