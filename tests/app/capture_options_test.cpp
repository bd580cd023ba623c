#include "app/capture_options.h"

#include "app/show_keys.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

bool Parse(std::vector<const char*> args, CaptureOptions& options, std::string& error)
{
    args.insert(args.begin(), "kelvara-capture");
    return ParseCaptureOptions(static_cast<int>(args.size()), args.data(), options, error);
}

} // namespace

TEST(CaptureOptions, DefaultsWithoutArguments)
{
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(Parse({}, options, error));
    EXPECT_EQ(options.dataDir, ".");
    EXPECT_EQ(options.fps, 60);
    EXPECT_EQ(options.scale, 1);
    EXPECT_LT(options.to, 0);
    EXPECT_TRUE(options.outDir.empty());
    EXPECT_FALSE(options.loading || options.bench || options.help || options.sound || options.slots);
}

TEST(CaptureOptions, ReadsEveryOption)
{
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--data",    "/show",   "--fps",   "25",      "--from",  "1.5",    "--to",  "9",
                       "--at",      "7,2.5,3", "--scale", "2",       "--key",   "4:n",    "--key", "2:Esc",
                       "--loading", "--out",   "frames",  "--bench", "--sound", "--slots"},
                      options, error))
        << error;
    EXPECT_EQ(options.dataDir, "/show");
    EXPECT_EQ(options.fps, 25);
    EXPECT_DOUBLE_EQ(options.from, 1.5);
    EXPECT_DOUBLE_EQ(options.to, 9);
    EXPECT_EQ(options.at, (std::vector<double>{2.5, 3, 7}));
    EXPECT_EQ(options.scale, 2);
    ASSERT_EQ(options.keys.size(), 2u);
    EXPECT_EQ(options.keys[0].keyCode, kKeyEscape); // sorted by time
    EXPECT_DOUBLE_EQ(options.keys[0].second, 2);
    EXPECT_EQ(options.keys[1].keyCode, kKeyN);
    EXPECT_TRUE(options.loading && options.bench && options.sound && options.slots);
    EXPECT_EQ(options.outDir, "frames");
}

TEST(CaptureOptions, RefusesBadOptionsWithAReason)
{
    const std::vector<std::vector<const char*>> bad = {
        {"--fps", "0"},
        {"--fps", "x"},
        {"--fps"},
        {"--scale", "9"},
        {"--from", "-1"},
        {"--to", "nan"},
        {"--at", "1,,2"},
        {"--key", "3:Q"},
        {"--key", "F"},
        {"--frobnicate"},
        {"--from", "5", "--to", "4"},
        {"--data", ""},
    };
    for (const auto& args : bad) {
        CaptureOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CaptureOptions, ABadValueSaysWhatIsAllowed)
{
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--size", "0x0", "--video", "a.mp4"}, "bad value for --size: '0x0' (want WxH, even, 16..7680 x 16..4320)"},
        {{"--fps", "0"}, "bad value for --fps: '0' (want a whole number, 1..500)"},
        {{"--at", "10000"}, "bad value for --at: '10000' (want S,S,... in show seconds, 0..222.8)"},
        {{"--from", "223"}, "bad value for --from: '223' (want show seconds, 0..222.8)"},
        {{"--at", "224.5", "--fps", "1"}, "bad value for --at: '224.5' (want S,S,... in show seconds, 0..224)"},
        {{"--crf", "99", "--video", "a.mp4"}, "bad value for --crf: '99' (want a whole number, 0..51)"},
        {{"--key", "3:Q"}, "(want S:K, S show seconds, K one of Esc, F, N, R)"},
        {{"--video", "a.avi"}, "(want a file name ending in .mp4 or .mkv)"},
        {{"--scale"}, "--scale needs a value (want"},
    };
    for (const auto& c : cases) {
        CaptureOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.args, options, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(CaptureOptions, TheShowsLastFrameAtTheRunsRateCanBeAskedFor)
{
    const struct {
        std::vector<const char*> args;
        bool accepted;
    } cases[] = {
        {{"--at", "222.8"}, true}, // the last frame at 60 fps
        {{"--at", "222.81"}, false},
        {{"--fps", "1", "--at", "224"}, true},       // at 1 fps the last frame comes later
        {{"--at", "224", "--fps", "1"}, true},       // whatever the order of the options
        {{"--from", "222", "--to", "222.81"}, true}, // --to may lie one frame past it
        {{"--key", "223:F"}, false},
    };
    for (const auto& c : cases) {
        CaptureOptions options;
        std::string error;
        EXPECT_EQ(Parse(c.args, options, error), c.accepted) << c.args[0] << " " << c.args[1] << ": " << error;
    }
}

TEST(CaptureOptions, TheVideosOwnOptionsNeedAVideo)
{
    for (const std::vector<const char*>& args : {std::vector<const char*>{"--crf", "20"}, {"--size", "1920x1080"}}) {
        CaptureOptions options;
        std::string error;
        EXPECT_FALSE(Parse(args, options, error)) << args[0];
        EXPECT_NE(error.find("needs --video"), std::string::npos) << error;
        CaptureOptions withVideo;
        EXPECT_TRUE(Parse({args[0], args[1], "--video", "a.mkv"}, withVideo, error)) << error;
    }
}

TEST(CaptureOptions, RangesThatHoldNoFrameOrConflictAreUsageErrorsWithTheReason)
{
    const struct {
        std::vector<const char*> args;
        const char* message; // null: accepted
    } cases[] = {
        {{"--from", "100", "--to", "100"}, "--from 100 --to 100 holds no frame (from <= t < to)"},
        {{"--from", "120", "--to", "100"}, "--to is before --from"},
        {{"--at", "5", "--from", "10"}, "--at 5 is before --from 10"},
        {{"--at", "5,12", "--to", "12"}, "--at 12 is not before --to 12"},
        {{"--from", "100", "--to", "100.01"}, nullptr},
        {{"--at", "10,11", "--from", "10", "--to", "11.5"}, nullptr},
        {{"--sound", "--video", "a.mp4"}, "the pictures would drift from the music"},
    };
    for (const auto& c : cases) {
        CaptureOptions options;
        std::string error;
        EXPECT_EQ(Parse(c.args, options, error), c.message == nullptr) << c.args[0] << " " << c.args[1];
        if (c.message != nullptr) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
}

TEST(CaptureOptions, TakesNameEqualsValueAsGnuProgramsDo)
{
    const struct {
        std::vector<const char*> args;
        const char* message; // null: accepted
    } cases[] = {
        {{"--fps=30", "--from=1.5", "--out=a=b", "--key=2:Esc"}, nullptr},
        {{"--fps=0"}, "bad value for --fps: '0' (want a whole number, 1..500)"},
        {{"--fps="}, "bad value for --fps: ''"},
        {{"--loading=yes"}, "--loading takes no value"},
        {{"--frobnicate=1"}, "unknown option '--frobnicate'"},
    };
    for (const auto& c : cases) {
        CaptureOptions options;
        std::string error;
        EXPECT_EQ(Parse(c.args, options, error), c.message == nullptr) << c.args[0];
        if (c.message != nullptr) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        } else {
            EXPECT_EQ(options.fps, 30);
            EXPECT_DOUBLE_EQ(options.from, 1.5);
            EXPECT_EQ(options.outDir, "a=b");
            ASSERT_EQ(options.keys.size(), 1u);
            EXPECT_EQ(options.keys[0].keyCode, kKeyEscape);
        }
    }
}
