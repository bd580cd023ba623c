// Changing this process's environment, for the tests that choose a driver or a search path.
#pragma once

namespace testsupport {

// Sets name to value (not empty); with replace false, a value already set stays.
void SetEnvironmentValue(const char* name, const char* value, bool replace = true);
void UnsetEnvironmentValue(const char* name);

} // namespace testsupport
