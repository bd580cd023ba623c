// The show in a web page: the same start-up, loading screen, schedule and parts as the desktop
// programs, on the page's canvas. A real-time run returns to the start screen when it ends; a
// deterministic one (the page's test mode) reports its end to the page.
#include "app/module_table.h"
#include "app/program.h"
#include "app/web/web_host.h"
#include "app/web/web_page.h"

#include <string>

namespace {

constexpr int kBadOptionsCode = 2; // as kelvara-capture's

} // namespace

int main()
{
    WebRunOptions options;
    std::string error;
    if (!ReadWebRunOptions(options, error)) {
        TellBadAddress(error, kBadOptionsCode);
        return kBadOptionsCode;
    }
    WebHost host(options);
    if (options.deterministic) {
        TellTestMode(options.sound);
        const int code = RunProgram(host, ShowModules(), "kelvara");
        TellRunEnded(code, host.BenchReport().c_str());
        return code;
    }
    for (;;)
        TellRunEnded(RunProgram(host, ShowModules(), "kelvara"), "");
}
