#include "app/capture_options.h"

#include "app/show_end.h"
#include "app/show_keys.h"
#include "app/video_container.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <utility>

namespace {

constexpr int kMaxFps = 500; // one timer tick per frame at most
constexpr int kMaxScale = 8;
constexpr int kMaxCrf = 51;
constexpr int kMinOutputSize = 16;
constexpr int kMaxOutputWidth = 7680, kMaxOutputHeight = 4320;

bool ParseSeconds(const char* text, double& out)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    // The show's end depends on --fps, which may come later: CheckShowEnd bounds the times.
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0)
        return false;
    out = value;
    return true;
}

bool ParseInt(const char* text, int low, int high, int& out)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseSecondsList(const char* text, std::vector<double>& out)
{
    std::string list(text);
    size_t begin = 0;
    while (begin <= list.size()) {
        const size_t comma = std::min(list.find(',', begin), list.size());
        double value = 0;
        if (!ParseSeconds(list.substr(begin, comma - begin).c_str(), value))
            return false;
        out.push_back(value);
        begin = comma + 1;
    }
    std::sort(out.begin(), out.end());
    return true;
}

// WxH, both even (the video halves them for colour) and small enough for the largest scale.
bool ParseSize(const char* text, int& width, int& height)
{
    const char* x = std::strchr(text, 'x');
    if (x == nullptr)
        return false;
    const std::string first(text, x);
    if (!ParseInt(first.c_str(), kMinOutputSize, kMaxOutputWidth, width)
        || !ParseInt(x + 1, kMinOutputSize, kMaxOutputHeight, height))
        return false;
    return width % 2 == 0 && height % 2 == 0;
}

int KeyCodeFor(const char* name)
{
    if (strcasecmp(name, "Esc") == 0)
        return kKeyEscape;
    if (strcasecmp(name, "F") == 0)
        return kKeyF;
    if (strcasecmp(name, "N") == 0)
        return kKeyN;
    if (strcasecmp(name, "R") == 0)
        return kKeyR;
    return 0;
}

bool ParseKeyPress(const char* text, CaptureKeyPress& out)
{
    const char* colon = std::strrchr(text, ':');
    if (colon == nullptr)
        return false;
    out.keyCode = KeyCodeFor(colon + 1);
    return out.keyCode != 0 && ParseSeconds(std::string(text, colon).c_str(), out.second);
}

enum class Kind { Flag, Text, Seconds, SecondsList, Fps, Scale, Crf, Size, Video, Key };

struct OptionInfo {
    const char* name;
    Kind kind;
    const char* want; // the allowed form, for the message on a bad value
};

// The range of seconds is written out where the messages are made.
const OptionInfo kOptions[] = {
    {"--data", Kind::Text, "a directory"},
    {"--out", Kind::Text, "a directory"},
    {"--fps", Kind::Fps, "a whole number, 1..500"},
    {"--scale", Kind::Scale, "a whole number, 1..8"},
    {"--from", Kind::Seconds, nullptr},
    {"--to", Kind::Seconds, nullptr},
    {"--at", Kind::SecondsList, nullptr},
    {"--key", Kind::Key, "S:K, S show seconds, K one of Esc, F, N, R"},
    {"--video", Kind::Video, "a file name ending in .mp4 or .mkv"},
    {"--crf", Kind::Crf, "a whole number, 0..51"},
    {"--size", Kind::Size, "WxH, even, 16..7680 x 16..4320"},
    {"--loading", Kind::Flag, nullptr},
    {"--bench", Kind::Flag, nullptr},
    {"--sound", Kind::Flag, nullptr},
    {"--slots", Kind::Flag, nullptr},
    {"--help", Kind::Flag, nullptr},
    {"-h", Kind::Flag, nullptr},
};

const OptionInfo* FindOption(const char* name)
{
    for (const OptionInfo& option : kOptions) {
        if (std::strcmp(option.name, name) == 0)
            return &option;
    }
    return nullptr;
}

std::string Seconds(double value);

std::string WantedForm(const OptionInfo& option, int fps)
{
    const std::string range = "show seconds, 0.." + Seconds(ShowEndSeconds(fps));
    if (option.kind == Kind::Seconds)
        return range;
    if (option.kind == Kind::SecondsList)
        return std::string("S,S,... in ") + range;
    return option.want;
}

void SetFlag(const char* name, CaptureOptions& options)
{
    if (std::strcmp(name, "--loading") == 0)
        options.loading = true;
    else if (std::strcmp(name, "--bench") == 0)
        options.bench = true;
    else if (std::strcmp(name, "--sound") == 0)
        options.sound = true;
    else if (std::strcmp(name, "--slots") == 0)
        options.slots = true;
    else
        options.help = true;
}

double* SecondsField(const char* name, CaptureOptions& options)
{
    return std::strcmp(name, "--from") == 0 ? &options.from : &options.to;
}

bool ReadValue(const OptionInfo& option, const char* value, CaptureOptions& options)
{
    switch (option.kind) {
    case Kind::Text: (std::strcmp(option.name, "--data") == 0 ? options.dataDir : options.outDir) = value; return true;
    case Kind::Fps: return ParseInt(value, 1, kMaxFps, options.fps);
    case Kind::Scale: return ParseInt(value, 1, kMaxScale, options.scale);
    case Kind::Crf: return ParseInt(value, 0, kMaxCrf, options.crf);
    case Kind::Seconds: return ParseSeconds(value, *SecondsField(option.name, options));
    case Kind::SecondsList: return ParseSecondsList(value, options.at);
    case Kind::Size: return ParseSize(value, options.outputWidth, options.outputHeight);
    case Kind::Video: return VideoContainerFor(options.video = value) != nullptr;
    case Kind::Key: {
        CaptureKeyPress press;
        options.keys.push_back(press);
        return ParseKeyPress(value, options.keys.back());
    }
    case Kind::Flag: break;
    }
    return false;
}

std::string Seconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// "--at" and "--from 10" as they were given (or "--name=value").
std::pair<std::string, const char*> SplitNameValue(const char* argument)
{
    const char* equals = std::strchr(argument, '=');
    if (std::strncmp(argument, "--", 2) != 0 || equals == nullptr)
        return {argument, nullptr};
    return {std::string(argument, equals), equals + 1};
}

// Times past the show's last frame at the run's rate; --to, before which frames are taken, may
// lie one frame past it.
bool CheckShowEnd(const CaptureOptions& options, std::string& error)
{
    error.clear();
    const double end = ShowEndSeconds(options.fps);
    const auto within = [&](const char* name, double value, double limit) {
        if (value > limit && error.empty())
            error = std::string("bad value for ") + name + ": '" + Seconds(value) + "' (want "
                + WantedForm(*FindOption(name), options.fps) + ")";
    };
    within("--from", options.from, end);
    within("--to", options.to, end + 1.0 / options.fps);
    for (double at : options.at)
        within("--at", at, end);
    for (const CaptureKeyPress& key : options.keys)
        within("--key", key.second, end);
    return error.empty();
}

// The options that only make sense together; false with the reason.
bool CheckCombinations(const CaptureOptions& options, bool crfGiven, std::string& error)
{
    error.clear();
    if (options.dataDir.empty())
        error = "--data needs a directory";
    else if (!CheckCaptureRange(options.from, options.to, options.at, error))
        return false;
    else if (!options.video.empty() && options.sound)
        error = "--sound runs the show by the real clock while a video counts its frames at --fps, so the pictures "
                "would drift from the music; a video takes its sound track from the music file without --sound";
    else if (!options.video.empty() && !options.at.empty())
        error = "--at picks single frames; a video needs every frame";
    else if (options.video.empty() && options.outputWidth > 0)
        error = "--size is the video's size: it needs --video";
    else if (options.video.empty() && crfGiven)
        error = "--crf is the video's quality: it needs --video";
    return error.empty();
}

} // namespace

bool CheckCaptureRange(double from, double to, const std::vector<double>& at, std::string& error)
{
    if (to >= 0 && to < from)
        error = "--to is before --from";
    else if (to >= 0 && to == from)
        error = "--from " + Seconds(from) + " --to " + Seconds(to) + " holds no frame (from <= t < to)";
    for (size_t i = 0; error.empty() && i < at.size(); ++i) {
        if (at[i] < from)
            error = "--at " + Seconds(at[i]) + " is before --from " + Seconds(from);
        else if (to >= 0 && at[i] >= to)
            error = "--at " + Seconds(at[i]) + " is not before --to " + Seconds(to);
    }
    return error.empty();
}

bool ParseCaptureOptions(int argc, const char* const* argv, CaptureOptions& options, std::string& error)
{
    bool crfGiven = false;
    for (int index = 1; index < argc; ++index) {
        // GNU style: --name=value as well as --name value.
        const auto [name, attached] = SplitNameValue(argv[index]);
        const OptionInfo* option = FindOption(name.c_str());
        if (option == nullptr) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (option->kind == Kind::Flag) {
            if (attached != nullptr) {
                error = std::string(option->name) + " takes no value";
                return false;
            }
            SetFlag(option->name, options);
            continue;
        }
        if (attached == nullptr && index + 1 >= argc) {
            error = std::string(option->name) + " needs a value (want " + WantedForm(*option, options.fps) + ")";
            return false;
        }
        const char* value = attached != nullptr ? attached : argv[++index];
        if (!ReadValue(*option, value, options)) {
            error = std::string("bad value for ") + option->name + ": '" + value + "' (want "
                + WantedForm(*option, options.fps) + ")";
            return false;
        }
        crfGiven = crfGiven || option->kind == Kind::Crf;
    }
    if (!CheckShowEnd(options, error) || !CheckCombinations(options, crfGiven, error))
        return false;
    std::stable_sort(options.keys.begin(), options.keys.end(),
                     [](const CaptureKeyPress& a, const CaptureKeyPress& b) { return a.second < b.second; });
    return true;
}

namespace {

// The usage with %s where the show's end goes.
constexpr const char* kUsage =
    "usage: kelvara-capture [options]\n"
    "Runs the show without a screen, at a fixed frame rate of show time, and writes its frames.\n"
    "  --data DIR     the show directory (holds data/, tsv_kel.mp3); default: the current one\n"
    "  --fps N        frames per second of show time, 1..500; default 60\n"
    "  --from S       capture the frames at show second S and after; default 0\n"
    "  --to S         capture the frames before show second S; default: to the show's end\n"
    "                 (so --fps 30 --from 100 --to 102 gives 60 frames)\n"
    "  --at S,S,...   capture only the first frame at or after each of these show seconds\n"
    "                 (show seconds: 0 to the show's last frame, %s)\n"
    "  --scale K      render at 640K x 480K, 1..8; default 1\n"
    "  --key S:K      press K (Esc, F, N or R) at show second S; may be repeated\n"
    "  --loading      also capture the loading screen and its fade (loading-NNNNNN.png)\n"
    "  --out DIR      write frames there as frame-NNNNNN.png (NNNNNN: frame since the show\n"
    "                 started); without it frames are rendered and dropped\n"
    "  --video FILE   also write the frames and the music as a video, FILE.mp4 or FILE.mkv\n"
    "                 (H.264 through ffmpeg, which must be on PATH)\n"
    "  --crf N        the video's quality, 0 (lossless) to 51; default 18; needs --video\n"
    "  --size WxH     the video's frame size, even, 16..7680 x 16..4320: the picture is\n"
    "                 fitted inside with black bars and drawn at its own size there (not\n"
    "                 --scale); needs --video\n"
    "  --bench        print the start-up time and, per show slot, the frame time's\n"
    "                 minimum, median and maximum\n"
    "  --sound        play the music while capturing, in real time: the show's own timer\n"
    "                 runs it, so frames follow the clock and two runs differ; not with\n"
    "                 --video, whose sound track comes from the music file\n"
    "  --slots        print the show's slots, one a line: its number, start and end in\n"
    "                 show seconds (the last ends with the show's last frame at --fps)\n"
    "  --help         print this text\n"
    "Options take their value as --name value or --name=value.\n"
    "Ctrl-C (SIGINT) or SIGTERM stops at a frame boundary and keeps only complete files.\n"
    "Exit code: 0 when the show ended, 1 when start-up or writing failed, 2 on bad options\n"
    "or when --video finds no ffmpeg, 130 after SIGINT, 143 after SIGTERM.\n";

std::string UsageWithShowEnd()
{
    const std::string end = Seconds(ShowEndSeconds(60)) + " at --fps 60, " + Seconds(ShowEndSeconds(1)) + " at --fps 1";
    std::string text = kUsage;
    return text.replace(text.find("%s"), 2, end);
}

} // namespace

const char* CaptureUsage()
{
    static const std::string text = UsageWithShowEnd();
    return text.c_str();
}
