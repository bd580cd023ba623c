// Malformed LWOB files for the reader's tests and the fuzzers' seeds: each must parse without
// leaving the buffer or looping, and yields what the counts say.
#pragma once

#include <cstring>
#include <vector>

#include "support/lwob_writer.h"

struct Malformed {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t points, polygons, surfaces;
};

inline std::vector<Malformed> MalformedFiles()
{
    std::vector<Malformed> cases;
    cases.push_back({"empty header", {'F', 'O', 'R', 'M'}, 0, 0, 0});
    {
        std::vector<uint8_t> b = LwobWriter().Bytes();
        b.resize(11);
        cases.push_back({"eleven bytes", b, 0, 0, 0});
    }
    cases.push_back({"points size past the end",
                     LwobWriter().Begin("PNTS").Vec(1, 1, 1).Vec(2, 2, 2).End(0x7FFFFFF0).Bytes(), 2, 0, 0});
    cases.push_back(
        {"size that overflows 32 bits", LwobWriter().Begin("PNTS").Vec(1, 1, 1).End(0xFFFFFFFF).Bytes(), 1, 0, 0});
    cases.push_back({"polygon count past the end",
                     LwobWriter().Begin("POLS").Polygon({0, 1, 2}, 1).U16(60000).U16(1).End().Bytes(), 0, 1, 0});
    cases.push_back({"details past the end",
                     LwobWriter().Begin("POLS").Polygon({0, 1, 2}, 0xFFFF).U16(65535).Polygon({0}, 1).End().Bytes(), 0,
                     1, 0});
    {
        LwobWriter w;
        w.Begin("SRFS").Id("abcd").End(100);
        cases.push_back({"name without terminator", w.Bytes(), 0, 0, 1});
    }
    {
        LwobWriter w;
        w.Begin("SRFS").Str("A").End();
        w.Begin("SURF").Str("A").Begin("TSIZ", true).Float(1).End(60000).End(60000);
        cases.push_back({"sub-chunk past the end", w.Bytes(), 0, 0, 1});
    }
    {
        LwobWriter w;
        w.Begin("SRFS").Str("A").End();
        w.Begin("SURF").Str("A").Begin("CTEX", true).Id("Plan").End(40000).End();
        cases.push_back({"texture name without terminator", w.Bytes(), 0, 0, 1});
    }
    cases.push_back({"chunk header cut", LwobWriter().Id("PNT").Bytes(), 0, 0, 0});
    return cases;
}
