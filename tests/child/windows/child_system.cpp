/*
 * Puts standard input in binary mode and rebuilds the arguments from the process's wide command
 * line, ignoring those main received.
 */
#include "child_system.h"

#include <windows.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

void ReadStandardInputAsBytes() { _setmode(_fileno(stdin), _O_BINARY); }

std::vector<std::string> Utf8Arguments(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        // Length -1 includes the terminating null in size, so "ab" gives 3 and the resize below
        // cuts it to 2.
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        text.resize(static_cast<size_t>(size) - 1);
        arguments.push_back(text);
    }
    LocalFree(wide);
    return arguments;
}
