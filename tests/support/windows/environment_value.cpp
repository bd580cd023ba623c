#include "support/environment_value.h"

#include <cstdlib>

namespace testsupport {

// _putenv_s changes the C library's copy and the system's, which child processes and SDL read.
void SetEnvironmentValue(const char* name, const char* value, bool replace)
{
    if (replace || std::getenv(name) == nullptr)
        _putenv_s(name, value);
}

// An empty value removes the name.
void UnsetEnvironmentValue(const char* name) { _putenv_s(name, ""); }

} // namespace testsupport
