#include "app/program.h"

#include "app/show.h"
#include "app/show_host.h"
#include "app/startup.h"
#include "platform/load_failure.h"

#include <cstdio>
#include <string>

int RunProgram(ShowHost& host, std::span<const EffectModule> modules, const char* programName)
{
    QlnSetProgramName(programName);
    std::string failure;
    bool started = Startup(host, modules, failure);
    if (started && !AddSchedule()) {
        failure = "the schedule could not be set up";
        started = false;
    }
    if (!started) {
        Shutdown();
        // Nothing is shown to the viewer; this line tells a Linux user why nothing happened.
        std::fprintf(stderr, "%s: start-up failed: %s\n", programName, failure.c_str());
        return 1;
    }
    ResetShow(modules);
    host.ShowStarted();
    RunShow(host, modules);
    Shutdown();
    return 0;
}
