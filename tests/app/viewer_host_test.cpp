// The viewer's host on a real window: the device on the window, the timer on its own thread.
// The setup dialog is answered by the test, and the viewer presses Esc after a few frames.
#include "app/show_fixture.h"
#include "support/environment_value.h"

#include "app/app_singletons.h"
#include "app/run_settings.h"
#include "app/show_keys.h"
#include "app/viewer_host.h"
#include "platform/timer.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class ScriptedViewer : public ViewerHost {
public:
    int showFrames = 0;
    int loadingFrames = 0;
    bool threadTimer = false;

    bool ChooseSettings(RunSettings& settings, const char*) override
    {
        settings.windowMode = 1;
        settings.noSound = 1;
        return true;
    }
    int NextKey(QlnWindow* window) override
    {
        ViewerHost::NextKey(window);
        return ++showFrames >= 5 ? kKeyEscape : 0;
    }
    void FramePresented(FramePhase phase) override
    {
        loadingFrames += phase == FramePhase::Show ? 0 : 1;
        threadTimer = TheApp().timer->IsRunning();
    }
};

} // namespace

TEST(ViewerHost, RunsTheShowInAWindowOnTheTimersOwnThread)
{
    // Without a display SDL draws into its offscreen driver.
    if (std::getenv("DISPLAY") == nullptr)
        testsupport::SetEnvironmentValue("SDL_VIDEODRIVER", "offscreen", false);
    ScriptedViewer viewer;
    ASSERT_EQ(showtest::RunInTestDirectory(viewer), 0);
    EXPECT_EQ(viewer.showFrames, 5);
    // Sixteen loading steps, then a fade that lasts 200 units of the ticking clock (4 seconds).
    EXPECT_GT(viewer.loadingFrames, 17);
    EXPECT_TRUE(viewer.threadTimer);
    EXPECT_EQ(TheApp().window, nullptr); // released by shutdown
    EXPECT_EQ(TheApp().device, nullptr);
}
