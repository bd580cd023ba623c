// The show started where no desktop display can be opened says so in one line and fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_run.h"

namespace {

using commandtest::Result;
using commandtest::RunCommand;

TEST(NoDisplay, OneLineSaysSoAndTheShowFails)
{
    const std::string program = commandtest::ShowDir() + "/kelvara";
    // Fatal, so a program that was not built is reported by its path and not as a wrong exit code.
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    struct Case {
        const char* what;
        std::vector<std::string> environment;
    };
    // The Wayland variables are emptied in both cases, or a developer's own session could supply a
    // display. XDG_RUNTIME_DIR matters too: a Wayland client looks there for a default socket.
    const Case cases[] = {
        {"no display named", {"DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="}},
        {"an X display nobody serves", {"DISPLAY=:8417", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="}},
    };
    for (const Case& c : cases) {
        const Result result = RunCommand({program}, commandtest::ShowDir(), c.environment);
        EXPECT_EQ(result.exitCode, 1) << c.what;
        // The whole of stderr is compared, so an extra toolkit warning fails too.
        EXPECT_EQ(result.err, "kelvara: no display: run it from a desktop session, or use kelvara-capture\n") << c.what;
        EXPECT_EQ(result.out, "") << c.what;
    }
}

} // namespace
