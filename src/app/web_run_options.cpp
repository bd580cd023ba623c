/*
 * Turns the address's name and value pairs into a command line for ParseCaptureOptions and copies
 * the parsed result into the web run's options. The names loading and t are kept out of that
 * command line: loading has a parser of its own, and t is checked in a second pass as a --from
 * value. That pass comes last because it needs the frame rate the first one settled. In a
 * deterministic run t may then move the start of the range, so the range is checked once more at
 * the end.
 */
#include "app/web_run_options.h"

#include "app/capture_options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace {

// The options a page address and the capture's command line share, by the address's name.
struct SharedOption {
    const char* name;
    const char* captureName;
    // A flag goes to the capture's parser without a value; whatever the address gives as its value
    // is not read.
    bool flag;
    bool deterministic; // asking for it makes the run a deterministic one
};

const SharedOption kShared[] = {
    {"at", "--at", false, true},   {"from", "--from", false, true},   {"to", "--to", false, true},
    {"fps", "--fps", false, true}, {"sound", "--sound", true, false}, {"bench", "--bench", true, false},
};

const SharedOption* FindShared(const std::string& name)
{
    for (const SharedOption& option : kShared) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

// N,N,... whole numbers of loading-screen frames, sorted.
bool ParseFrameList(const std::string& text, std::vector<int64_t>& out)
{
    size_t begin = 0;
    // The test includes the end of the text so that an empty last item is still seen: "3,1,"
    // reaches begin 4 with size 4 and is refused, as is an empty text. "5,3" ends with begin at 4,
    // past size 3.
    while (begin <= text.size()) {
        const size_t comma = std::min(text.find(',', begin), text.size());
        const std::string item = text.substr(begin, comma - begin);
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(item.c_str(), &end, 10);
        // strtoll alone would take leading spaces and a sign, so the first character must be a
        // digit; errno, cleared above, catches a number too large for the type.
        if (item.empty() || std::isdigit(static_cast<unsigned char>(item[0])) == 0 || *end != '\0' || errno != 0)
            return false;
        out.push_back(value);
        begin = comma + 1;
    }
    std::sort(out.begin(), out.end());
    return true;
}

// t, where the show starts, by the capture's rule for --from at the run's rate; the message
// names t.
bool ParseStartAt(const std::string& value, int fps, double& out, std::string& error)
{
    const std::string rate = std::to_string(fps);
    const char* argv[] = {"kelvara", "--fps", rate.c_str(), "--from", value.c_str()};
    CaptureOptions capture;
    if (!ParseCaptureOptions(5, argv, capture, error)) {
        const std::string flag = "--from";
        if (const size_t name = error.find(flag); name != std::string::npos)
            error = error.substr(0, name) + "t" + error.substr(name + flag.size());
        return false;
    }
    out = capture.from;
    return true;
}

} // namespace

bool ParseWebRunOptions(const AddressOptions& address, WebRunOptions& options, std::string& error)
{
    std::vector<std::string> words = {"kelvara"};
    // Points into the address's own pairs; when t is given more than once, the last one counts.
    const std::string* startAt = nullptr;
    for (const auto& [name, value] : address) {
        if (name == "t") {
            startAt = &value;
            continue;
        }
        if (name == "loading") {
            if (!ParseFrameList(value, options.loading)) {
                error = "bad value for loading: '" + value + "' (want N,N,... loading-screen frame numbers)";
                return false;
            }
            continue;
        }
        const SharedOption* option = FindShared(name);
        if (option == nullptr)
            continue;
        options.deterministic = options.deterministic || option->deterministic;
        words.push_back(option->captureName);
        if (!option->flag)
            words.push_back(value);
    }
    // The pointers are taken only once words is complete, since adding a word can move the strings
    // and leave earlier pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    CaptureOptions capture;
    if (!ParseCaptureOptions(static_cast<int>(argv.size()), argv.data(), capture, error))
        return false;
    options.at = capture.at;
    options.from = capture.from;
    options.to = capture.to;
    options.fps = capture.fps;
    options.sound = capture.sound;
    options.bench = capture.bench;
    if (startAt == nullptr)
        return true;
    if (!ParseStartAt(*startAt, options.fps, options.startAt, error))
        return false;
    // A test run shows nothing before its start.
    if (options.deterministic && options.from < options.startAt)
        options.from = options.startAt;
    // With to=100 and t=120 a deterministic run's from has just become 120, past its end, so the
    // range is checked as it now stands.
    return CheckCaptureRange(options.from, options.to, options.at, error);
}
