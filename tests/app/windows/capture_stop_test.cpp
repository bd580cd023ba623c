// kelvara-capture stopped with Ctrl-C in its console, as SIGINT stops it on Linux: it ends at a
// frame boundary, keeps every frame it counts whole, leaves no partial file and exits with 130.
#include "app/command_run.h"
#include "app/png_check.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

struct Stopped {
    int exitCode = -1;
    std::string err;
};

int FilesIn(const std::filesystem::path& folder)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

// Starts the capture in a console of this process's own, writing frames into `frames` and its
// standard error into a file; waits (on the folder's change notifications, no polling) until it
// holds `files` frames, presses Ctrl-C in the console and waits for the exit. Ctrl-C goes to
// every process of the console: this one ignores it meanwhile.
Stopped CaptureAndPressCtrlC(const std::filesystem::path& frames, int files)
{
    // A console with a window, not the one Wine gives a program started from a pipe, which
    // takes no control events.
    FreeConsole();
    EXPECT_TRUE(AllocConsole());
    const std::filesystem::path errPath = frames.parent_path() / "stderr.txt";
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE err = CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(err, INVALID_HANDLE_VALUE);
    std::wstring commandLine = L"\"" + std::filesystem::path(commandtest::ShowProgram("kelvara-capture")).wstring()
        + L"\" --data \"" + std::filesystem::path(commandtest::ShowDir()).wstring() + L"\" --scale 2 --out \""
        + frames.wstring() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = err;
    HANDLE changes = FindFirstChangeNotificationW(frames.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    EXPECT_NE(changes, INVALID_HANDLE_VALUE);
    PROCESS_INFORMATION process = {};
    const bool started =
        CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(err);
    EXPECT_TRUE(started);
    Stopped stopped;
    if (!started)
        return stopped;
    HANDLE waits[2] = {changes, process.hProcess};
    while (FilesIn(frames) < files) {
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0)
            break; // the capture ended on its own
        FindNextChangeNotification(changes);
    }
    FindCloseChangeNotification(changes);
    SetConsoleCtrlHandler(nullptr, TRUE);
    EXPECT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    // A bound for a key press that never arrives, not a measure of speed.
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_TIMEOUT) {
        ADD_FAILURE() << "Ctrl-C did not stop the capture";
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    SetConsoleCtrlHandler(nullptr, FALSE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    stopped.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream in(errPath, std::ios::binary);
    stopped.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return stopped;
}

} // namespace

TEST(CaptureStop, CtrlCLeavesOnlyWholeFramesAndExitsWith130)
{
    ASSERT_TRUE(std::filesystem::exists(commandtest::ShowDir() + "/data/loading.jpg"))
        << "the show's data is not built";
    const std::filesystem::path frames = std::filesystem::path(commandtest::MakeScratchDirectory("stop")) / "frames";
    std::filesystem::create_directories(frames);
    const Stopped stopped = CaptureAndPressCtrlC(frames, 20);
    EXPECT_EQ(stopped.exitCode, 130) << stopped.err;
    EXPECT_NE(stopped.err.find("stopped by SIGINT"), std::string::npos) << stopped.err;
    commandtest::ExpectOnlyWholeFramesKept(frames.string(), stopped.err, 20);
}
