#include "app/web/web_page.h"

#include <emscripten/emscripten.h>

namespace {

// The bodies of EM_JS are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(int, PageAddressCount, (), { return Module.kelvaraPage.address().length; });
EM_JS(int, PageAddressLength, (int index, int part), {
    return lengthBytesUTF8(Module.kelvaraPage.address()[index][part]);
});
EM_JS(void, PageAddressCopy, (int index, int part, char* out, int size), {
    stringToUTF8(Module.kelvaraPage.address()[index][part], out, size);
});
EM_JS(void, PageTestMode, (int sound), { Module.kelvaraPage.testMode(sound); });
EM_JS(void, PageBadAddress, (const char* reason, int code), {
    Module.kelvaraPage.badAddress(UTF8ToString(reason), code);
});
EM_ASYNC_JS(int, PageWaitForStart, (const char* information), {
    const bytes = information ? HEAPU8.subarray(information, HEAPU8.indexOf(0, information)) : null;
    return await Module.kelvaraPage.waitForStart(bytes);
});
EM_ASYNC_JS(void, PageNextFrame, (int deterministic), { await Module.kelvaraPage.nextFrame(deterministic); });
EM_JS(void, PageFrame, (int phase, double number, double seconds, const uint8_t* rgba, int width, int height), {
    Module.kelvaraPage.frame(phase, number, seconds, HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(int, PageTakeFullScreenLeft, (), { return Module.kelvaraPage.takeFullScreenLeft(); });
EM_JS(void, PagePresented, (int phase, double seconds), { Module.kelvaraPage.presented(phase, seconds); });
EM_JS(void, PageRunEnded, (int code, const char* report), {
    Module.kelvaraPage.runEnded(code, report ? UTF8ToString(report) : "");
});
// clang-format on

constexpr int kNoSoundChosen = 1;

std::string AddressPart(int index, int part)
{
    std::string text(static_cast<size_t>(PageAddressLength(index, part)), '\0');
    PageAddressCopy(index, part, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

} // namespace

bool ReadWebRunOptions(WebRunOptions& options, std::string& error)
{
    AddressOptions address;
    for (int i = 0, count = PageAddressCount(); i < count; ++i)
        address.emplace_back(AddressPart(i, 0), AddressPart(i, 1));
    return ParseWebRunOptions(address, options, error);
}

void TellTestMode(bool sound) { PageTestMode(sound ? 1 : 0); }

void TellBadAddress(const std::string& reason, int code) { PageBadAddress(reason.c_str(), code); }

WebStartChoice WaitForStart(const char* information)
{
    const int flags = PageWaitForStart(information);
    return WebStartChoice{(flags & kNoSoundChosen) != 0};
}

bool TakeFullScreenLeft() { return PageTakeFullScreenLeft() != 0; }

void WaitForNextFrame(bool deterministic) { PageNextFrame(deterministic ? 1 : 0); }

void HandFrameToPage(int phase, int64_t number, double showSeconds, const uint8_t* rgba, int width, int height)
{
    PageFrame(phase, static_cast<double>(number), showSeconds, rgba, width, height);
}

void TellFramePresented(int phase, double showSeconds) { PagePresented(phase, showSeconds); }

void TellRunEnded(int code, const char* report) { PageRunEnded(code, report); }

double PageClockMilliseconds() { return emscripten_get_now(); }
