// Gives every test binary the built show's directory, the source tree and the dummy audio
// driver, whether ctest or a person starts it; values already in the environment win. The
// binaries run under Wine on the build machine, whose root is Wine's drive Z:.
#include <cstdlib>

namespace {

void SetDefault(const char* name, const char* value)
{
    if (!std::getenv(name))
        _putenv_s(name, value);
}

const bool kEnvironmentSet = [] {
    SetDefault("KELVARA_SHOW_DIR", "Z:" KELVARA_TEST_SHOW_DIR);
    SetDefault("KELVARA_SOURCE_DIR", "Z:" KELVARA_TEST_SOURCE_DIR);
    SetDefault("SDL_AUDIODRIVER", "dummy");
    return true;
}();

} // namespace
