// kelvara-capture: the show without a screen, for tests, benchmarks and anyone who wants its
// frames. See CaptureUsage for the options.
#include "app/capture_host.h"
#include "app/capture_options.h"
#include "app/capture_outputs.h"
#include "app/capture_stop.h"
#include "app/module_table.h"
#include "app/output_directory.h"
#include "app/program.h"
#include "app/schedule.h"
#include "app/show_end.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int kStartupFailed = 1;
constexpr int kBadOptions = 2;

// The show names its files relative to the working directory, so the output directory becomes
// absolute first; it is made only once start-up has succeeded. False (with a line on standard
// error) when either cannot be used.
bool PrepareDirectories(CaptureOptions& options)
{
    std::string reason;
    if (!options.outDir.empty()) {
        std::error_code error;
        options.outDir = std::filesystem::absolute(options.outDir, error).lexically_normal().string();
        if (error || !CanWriteInto(options.outDir, reason)) {
            std::fprintf(stderr, "kelvara-capture: start-up failed: --out: %s\n",
                         error ? options.outDir.c_str() : reason.c_str());
            return false;
        }
    }
    if (chdir(options.dataDir.c_str()) != 0) {
        std::fprintf(stderr, "kelvara-capture: start-up failed: cannot enter the show directory %s\n",
                     options.dataDir.c_str());
        return false;
    }
    return true;
}

// The slot table that tools/compare-frames.sh picks its reference moments from.
void PrintSlots(int fps)
{
    for (int slot = 0; slot <= kScheduleEventCount; ++slot)
        std::printf("%d %g %g\n", slot, SlotStartSeconds(slot), SlotEndSeconds(slot, fps));
}

// Frames, the show time they cover and the time taken; the progress line says as much on a
// terminal, so this is for logs.
void PrintSummary(const CaptureHost& host, double seconds, int stopSignal)
{
    const int64_t frames = host.CapturedShowFrames();
    char covered[96] = "no show time";
    if (frames > 0)
        std::snprintf(covered, sizeof covered, "show %.3f to %.3f s", host.FirstCapturedSeconds(),
                      host.LastCapturedSeconds());
    if (stopSignal != 0)
        std::fprintf(stderr, "kelvara-capture: stopped by %s: %lld frames kept, %s, %.1f s\n",
                     stopSignal == SIGINT ? "SIGINT" : "SIGTERM", static_cast<long long>(frames), covered, seconds);
    else if (isatty(fileno(stderr)) == 0)
        std::fprintf(stderr, "kelvara-capture: %lld frames, %s, %.1f s\n", static_cast<long long>(frames), covered,
                     seconds);
}

// The one end of every run, whatever ended the show (its end, --to, Esc, a signal, a failed
// write): the frames in flight were taken when the show ended; here the files are finished, the
// video ends in order with the frames so far, and one line says what was kept or what failed.
int EndCapture(CaptureHost& host, CaptureOutputs& outputs, const CaptureOptions& options, int programCode,
               std::chrono::steady_clock::time_point started)
{
    std::string writeError, videoError;
    const bool written = host.FinishWriting(writeError);
    const bool finished = programCode != 0 || outputs.Finish(videoError);
    const int stopSignal = StopSignal();
    if (programCode != 0)
        return programCode;
    if (!written || !finished) {
        std::fprintf(stderr, "kelvara-capture: %s\n", !written ? writeError.c_str() : videoError.c_str());
        return written && stopSignal != 0 ? StopExitCode(stopSignal) : kStartupFailed;
    }
    PrintSummary(host, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), stopSignal);
    if (stopSignal != 0)
        return StopExitCode(stopSignal);
    if (host.AtTimesLeft() > 0) {
        std::fprintf(stderr, "kelvara-capture: the show ended at %.3f s, before --at %.3f\n", host.LastShowSeconds(),
                     options.at[options.at.size() - host.AtTimesLeft()]);
        return kStartupFailed;
    }
    if (options.bench)
        host.PrintBench(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const auto started = std::chrono::steady_clock::now();
    CaptureOptions options;
    std::string error;
    if (!ParseCaptureOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kelvara-capture: %s (see --help)\n", error.c_str());
        return kBadOptions;
    }
    if (options.help) {
        std::fputs(CaptureUsage(), stdout);
        return 0;
    }
    if (options.slots) {
        PrintSlots(options.fps);
        return 0;
    }
    CaptureOutputs outputs;
    if (!outputs.Prepare(options, error)) {
        std::fprintf(stderr, "kelvara-capture: %s\n", error.c_str());
        return kBadOptions;
    }
    if (!PrepareDirectories(options))
        return kStartupFailed;
    CatchStopSignals();

    CaptureHost host(options, &outputs);
    const int code = RunProgram(host, ShowModules(), "kelvara-capture");
    return EndCapture(host, outputs, options, code, started);
}
