// Whether a capture could write into a directory, asked before any work is done: the directory
// itself is made only once start-up has succeeded.
#pragma once

#include <string>

// True when path is a directory this process may create files in, or does not exist yet and its
// nearest existing parent is one. Otherwise false with the reason ("... is read-only").
bool CanWriteInto(const std::string& path, std::string& reason);
