// pipe_reader REPORT MODE [ARGUMENT...]: a child for the tests of starting processes with a pipe.
// MODE "read" reads standard input to its end, then writes to the file REPORT the count of bytes
// read, their FNV-1a hash and each ARGUMENT on a line of its own, and exits with 0; "read-and-fail"
// does the same and exits with 7; "leave" exits at once with 3, reading nothing.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "child_system.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    if (arguments.size() < 3)
        return 2;
    if (arguments[2] == "leave")
        return 3;
    ReadStandardInputAsBytes();
    uint64_t count = 0;
    uint64_t hash = 0xcbf29ce484222325ULL;
    unsigned char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        for (size_t i = 0; i < got; ++i)
            hash = (hash ^ buffer[i]) * 0x100000001b3ULL;
        count += got;
    }
    std::ofstream report(argv[1], std::ios::binary);
    report << count << ' ' << hash << '\n';
    for (size_t i = 3; i < arguments.size(); ++i)
        report << arguments[i] << '\n';
    return arguments[2] == "read-and-fail" ? 7 : 0;
}
