// Starting at a late moment against starting at once: kelvara-capture's wall time for the
// frame at 200 s and for the frame at 1 s, run in turn in one process, at 640x480 and as a
// 1920x1080 video. The counter `ratio` is the late start's time over the early one's.
//   taskset -c 0,1 build/bench/seek_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::string kShowDir = KELVARA_SHOW_DIR;

// The capture program's wall time in seconds, or a negative value when it did not exit with 0.
double RunCapture(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {kShowDir + "/kelvara-capture", "--data", kShowDir};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    const bool ran =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) == pid;
    posix_spawn_file_actions_destroy(&actions);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void MeasurePair(benchmark::State& state, const std::vector<std::string>& early, const std::vector<std::string>& late)
{
    double earlySum = 0, lateSum = 0;
    for (auto _ : state) {
        const double a = RunCapture(early), b = RunCapture(late);
        if (a < 0 || b < 0) {
            state.SkipWithError("kelvara-capture failed (is the show built?)");
            return;
        }
        earlySum += a;
        lateSum += b;
        state.SetIterationTime(a + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["at1_s"] = earlySum / n;
    state.counters["at200_s"] = lateSum / n;
    state.counters["ratio"] = lateSum / earlySum;
}

void BM_SeekFrame640x480(benchmark::State& state) { MeasurePair(state, {"--at", "1"}, {"--at", "200"}); }

// A video frame of 1920x1080 (the one size --size allows without a video is the rendered one).
void BM_SeekVideo1920x1080(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("seek_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string early = (dir / "early.mkv").string(), late = (dir / "late.mkv").string();
    MeasurePair(state, {"--from", "1", "--to", "1.01", "--size", "1920x1080", "--video", early},
                {"--from", "200", "--to", "200.01", "--size", "1920x1080", "--video", late});
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_SeekFrame640x480)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SeekVideo1920x1080)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
