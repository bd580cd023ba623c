// Full screen on a real X server, read back from the server's own framebuffer: Xvfb without a
// window manager (kiosk set-ups, xvfb-run), where full screen is a request nobody grants, and
// with openbox, which grants it. Either way the picture is centred, 4 : 3, and within the screen.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/window.h"
#include "render/device.h"

extern char** environ;

namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 800; // wider than 4 : 3, so bars show at the sides

bool OnPath(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    for (size_t start = 0; start <= rest.size();) {
        const size_t end = std::min(rest.find(':', start), rest.size());
        if (access((rest.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Starts a program with its standard output on a pipe; returns its pid (or -1) and the read end.
pid_t Spawn(std::vector<std::string> arguments, int& output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output = pipeEnds[0];
    return pid;
}

// Reads the pipe to its end or to the first newline: the program's sign that it is ready.
std::string FirstLine(int output)
{
    std::string line;
    char c = 0;
    while (read(output, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void Stop(pid_t pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// The bounding box of the red pixels in Xvfb's screen file (XWD: a big-endian header, a colour
// map, then the pixels, 32 bits each here).
bool RedBox(const std::string& file, Box& box, std::string& problem)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto field = [&](int index) {
        const uint8_t* p = &bytes[static_cast<size_t>(index) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    if (bytes.size() < 100) {
        problem = "no screen file";
        return false;
    }
    const uint32_t headerSize = field(0), width = field(4), height = field(5), bitsPerPixel = field(11);
    const uint32_t bytesPerLine = field(12), redMask = field(14), colours = field(19);
    const size_t start = headerSize + size_t(colours) * 12;
    if (bitsPerPixel != 32 || width != kScreenWidth || height != kScreenHeight
        || bytes.size() < start + size_t(bytesPerLine) * height) {
        problem = "unexpected screen file layout";
        return false;
    }
    int redShift = 0;
    while (redShift < 32 && !((redMask >> redShift) & 1))
        ++redShift;
    for (int y = 0; y < int(height); ++y) {
        for (int x = 0; x < int(width); ++x) {
            const uint8_t* p = &bytes[start + size_t(y) * bytesPerLine + size_t(x) * 4];
            const uint32_t pixel = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            const uint32_t red = (pixel >> redShift) & 0xFF, others = (pixel & ~redMask) & 0xFFFFFF;
            if (red > 200 && (others & 0xE0E0E0) == 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return true;
}

class FullScreenOnX : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (!OnPath("Xvfb") || (GetParam() && !OnPath("openbox")))
            GTEST_SKIP() << "needs Xvfb" << (GetParam() ? " and openbox" : "");
        screenDir_ = testing::TempDir() + "xvfb-" + std::to_string(getpid());
        std::filesystem::create_directories(screenDir_);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // -displayfd: the server writes its display number once it accepts clients.
        int unused = -1;
        server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                         std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24", "-fbdir",
                         screenDir_, "-nolisten", "tcp"},
                        unused);
        close(ready[1]);
        ASSERT_GT(server_, 0);
        const std::string display = FirstLine(ready[0]);
        close(ready[0]);
        close(unused);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        SaveEnvironment("DISPLAY", ":" + display);
        SaveEnvironment("SDL_VIDEODRIVER", "x11");
        if (GetParam()) {
            int output = -1;
            // openbox runs its start-up command once it manages the screen.
            manager_ = Spawn({"openbox", "--sm-disable", "--startup", "echo ready"}, output);
            ASSERT_GT(manager_, 0);
            // openbox prints its own notes on the same output.
            std::string line = FirstLine(output);
            while (!line.empty() && line != "ready")
                line = FirstLine(output);
            const bool ready = line == "ready";
            close(output);
            ASSERT_TRUE(ready) << "openbox did not start";
        }
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        videoUp_ = true;
    }
    void TearDown() override
    {
        device_.Shutdown();
        if (window_)
            window_->Release();
        if (videoUp_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Stop(manager_);
        Stop(server_);
        for (auto& [name, value] : saved_) {
            if (value.second)
                setenv(name.c_str(), value.first.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (!screenDir_.empty())
            std::filesystem::remove_all(screenDir_);
    }
    void SaveEnvironment(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, {old ? old : "", old != nullptr}});
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::string screenDir_;
    pid_t server_ = -1, manager_ = -1;
    std::vector<std::pair<std::string, std::pair<std::string, bool>>> saved_;
    bool videoUp_ = false;
    QlnWindow* window_ = nullptr;
    QlnDevice device_;
};

TEST_P(FullScreenOnX, ThePictureIsCentredFourByThreeAndWithinTheScreen)
{
    window_ = new QlnWindow(640, 480, kQlnWindowVisible, "Kelvara full screen test");
    ASSERT_NE(window_->Handle(), nullptr) << SDL_GetError();
    ASSERT_TRUE(device_.InitDefault(640, 480, 16, 2, window_));
    const QlnColor red{0, 0, 1, 1};
    for (int frame = 0; frame < 3; ++frame) {
        window_->Pump();
        device_.Clear(kClearTarget | kClearDepth, nullptr);
        device_.SetLetterBox();
        device_.Clear(kClearTarget | kClearDepth, &red);
        device_.Present(0);
    }
    // A request that waits for the server's answer: everything sent before it is on screen.
    SDL_Rect usable;
    SDL_GetDisplayUsableBounds(0, &usable);

    Box box;
    std::string problem;
    ASSERT_TRUE(RedBox(screenDir_ + "/Xvfb_screen0", box, problem)) << problem;
    ASSERT_GT(box.Width(), 0) << "nothing of the picture on the screen";
    // The 4 : 3 picture at the largest scale that fits, 800 / 480, holds the 640 x 416 view.
    const double scale = double(kScreenHeight) / 480.0;
    EXPECT_NEAR(box.Width(), 640 * scale, 2.0);
    EXPECT_NEAR(box.Height(), 416 * scale, 2.0);
    EXPECT_NEAR(box.left + box.right, kScreenWidth, 2.0) << "centred across";
    EXPECT_NEAR(box.top + box.bottom, kScreenHeight, 2.0) << "centred down";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, FullScreenOnX, ::testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Openbox") : std::string("None");
                         });

} // namespace
