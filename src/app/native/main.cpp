// kelvara: the show as a viewer runs it. It reads no command line: the setup dialog is the only
// configuration.
#include <cstdio>

#include "app/module_table.h"
#include "app/program.h"
#include "app/setup_dialog.h"
#include "app/viewer_host.h"

int main()
{
    // Without a display the dialog cannot open, which would read like pressing Exit.
    if (!SetupDialogHasDisplay()) {
        std::fputs("kelvara: no display: run it from a desktop session, or use kelvara-capture\n", stderr);
        return 1;
    }
    ViewerHost host;
    const int code = RunProgram(host, ShowModules(), "kelvara");
    // Closed by SIGINT or SIGTERM: the exit code says so, as the capture's does.
    const int signal = SetupDialogStopSignal();
    return signal != 0 ? 128 + signal : code;
}
