// What the child needs of its system beyond standard C++.
#pragma once

#include <string>
#include <vector>

// Standard input as bytes: Windows's C library opens it in text mode, which would turn CR LF into
// LF and end the input at the first Ctrl-Z.
void ReadStandardInputAsBytes();

// The program's arguments in UTF-8: Windows hands main() its command line in the local code page,
// losing what that cannot spell.
std::vector<std::string> Utf8Arguments(int argc, char** argv);
