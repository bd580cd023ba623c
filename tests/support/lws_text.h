// LwsText: builds LWS scene text line by line for the tests, as LightWave 5 writes it: the
// "LWSC" "1" header and an empty line first (unless the lines start with a header of their
// own), CR LF line ends. LwsLines gives the lines alone with any line end.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>

inline std::string LwsLines(std::initializer_list<const char*> lines, const char* end = "\r\n")
{
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += end;
    }
    return text;
}

inline std::string LwsText(std::initializer_list<const char*> lines)
{
    const bool ownHeader = lines.size() > 0 && std::strcmp(*lines.begin(), "LWSC") == 0;
    return (ownHeader ? "" : LwsLines({"LWSC", "1", ""})) + LwsLines(lines);
}
