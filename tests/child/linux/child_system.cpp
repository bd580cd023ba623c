#include "child_system.h"

// A POSIX system reads every stream as bytes and passes arguments as they were given.
void ReadStandardInputAsBytes() {}

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }
