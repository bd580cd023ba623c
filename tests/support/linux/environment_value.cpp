#include "support/environment_value.h"

#include <cstdlib>

namespace testsupport {

void SetEnvironmentValue(const char* name, const char* value, bool replace) { setenv(name, value, replace ? 1 : 0); }

void UnsetEnvironmentValue(const char* name) { unsetenv(name); }

} // namespace testsupport
