#include "app/web/web_page.h"

#include <emscripten/emscripten.h>

namespace {

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, PageOptionInt, (const char* name), { return Module.kelvaraPage.option(UTF8ToString(name)) | 0; });
EM_JS(double, PageOptionNumber, (const char* name, double fallback), {
    const value = Module.kelvaraPage.option(UTF8ToString(name));
    return typeof value === "number" ? value : fallback;
});
EM_JS(int, PageAtCount, (), { return Module.kelvaraPage.at().length; });
EM_JS(double, PageAt, (int index), { return Module.kelvaraPage.at()[index]; });
EM_ASYNC_JS(int, PageWaitForStart, (), { return await Module.kelvaraPage.waitForStart(); });
EM_ASYNC_JS(void, PageNextFrame, (int deterministic), { await Module.kelvaraPage.nextFrame(deterministic); });
EM_JS(void, PageFrame, (int phase, double number, double seconds, const uint8_t* rgba, int width, int height), {
    Module.kelvaraPage.frame(phase, number, seconds, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(void, PagePresented, (int phase, double seconds), { Module.kelvaraPage.presented(phase, seconds); });
EM_JS(void, PageRunEnded, (int code, const char* report), {
    Module.kelvaraPage.runEnded(code, report ? UTF8ToString(report) : "");
});
// clang-format on

constexpr int kNoSoundChosen = 1;

} // namespace

WebRunOptions ReadWebRunOptions()
{
    WebRunOptions options;
    options.deterministic = PageOptionInt("deterministic") != 0;
    for (int i = 0, count = PageAtCount(); i < count; ++i)
        options.at.push_back(PageAt(i));
    options.from = PageOptionNumber("from", options.from);
    options.to = PageOptionNumber("to", options.to);
    options.fps = static_cast<int>(PageOptionNumber("fps", options.fps));
    options.loading = PageOptionInt("loading") != 0;
    options.sound = PageOptionInt("sound") != 0;
    options.bench = PageOptionInt("bench") != 0;
    return options;
}

WebStartChoice WaitForStart()
{
    const int flags = PageWaitForStart();
    return WebStartChoice{(flags & kNoSoundChosen) != 0};
}

void WaitForNextFrame(bool deterministic) { PageNextFrame(deterministic ? 1 : 0); }

void HandFrameToPage(int phase, int64_t number, double showSeconds, const uint8_t* rgba, int width, int height)
{
    PageFrame(phase, static_cast<double>(number), showSeconds, rgba, width, height);
}

void TellFramePresented(int phase, double showSeconds) { PagePresented(phase, showSeconds); }

void TellRunEnded(int code, const char* report) { PageRunEnded(code, report); }

double PageClockMilliseconds() { return emscripten_get_now(); }
