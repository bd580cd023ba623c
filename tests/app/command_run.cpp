/*
 * Runs a program with posix_spawnp, sends its output to two scratch files, waits for it without a
 * time limit, then reads the files back and deletes them. The argument and environment strings are
 * copied first and the pointer arrays built from those copies, which must stay unchanged until the
 * spawn call returns. Small helpers supply the scratch directories and locate the show, its build
 * tree and programs on PATH.
 */
#include "command_run.h"

#include "app/video_encoder.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is the environment of the current process.
extern char** environ;

namespace commandtest {
namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        // Compares up to and including the '=': a change "PATH=/x" replaces "PATH=/bin" but leaves
        // "PATHEXT=1", whose first five characters are "PATHE". Each change must contain an '='.
        for (const std::string& change : changes)
            replaced = replaced || text.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0;
        if (!replaced)
            merged.push_back(text);
    }
    merged.insert(merged.end(), changes.begin(), changes.end());
    return merged;
}

// The result points into the strings' own buffers, so the vector must neither be resized nor
// destroyed while it is in use. The null at the end is how the spawn call finds the end of the
// list.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

Result RunCommand(const std::vector<std::string>& arguments, const std::string& directory,
                  const std::vector<std::string>& environment)
{
    // The counter separates the calls of one process, the process id those of test programs
    // running at the same time.
    static int counter = 0;
    const std::string scratch =
        testing::TempDir() + "run-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const std::string outPath = scratch + ".out", errPath = scratch + ".err";
    std::vector<std::string> argv = arguments, envp = MergedEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // A program that reads its input gets end of file at once instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);
    pid_t pid = -1;
    Result result;
    if (posix_spawnp(&pid, argvPointers[0], &actions, nullptr, argvPointers.data(), envPointers.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // If the spawn failed, the files may not exist: the reads then give empty strings, remove just
    // returns false, and exitCode is still -1.
    result.out = ReadAll(outPath);
    result.err = ReadAll(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

std::string MakeScratchDirectory(const std::string& name)
{
    const std::string path = testing::TempDir() + name + "-" + std::to_string(getpid());
    // Clears what an earlier process with the same id left. A second call with the same name in
    // one process empties the directory again.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::string ShowDir()
{
    const char* dir = std::getenv("KELVARA_SHOW_DIR");
    return dir != nullptr ? dir : "";
}

// Takes off the last path component, "/b/show" to "/b", so the variable must not end in a slash:
// "/b/show/" would give "/b/show".
std::string BuildDir() { return std::filesystem::path(ShowDir()).parent_path().string(); }

bool HaveProgram(const char* name) { return !FindProgramOnPath(name).empty(); }

} // namespace commandtest
