// An LWS file image through the scene reader alone: descriptors only, no objects read and no
// scene built, so the parser of every keyword, block and envelope gets the run's executions
// (the whole-scene target spends most of its time building meshes and pictures).
#include <cstddef>
#include <cstdint>

#include "lightwave/lws_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    QlnLwsReader* reader = new QlnLwsReader;
    reader->ReadMemory(reinterpret_cast<const char*>(data), static_cast<int32_t>(size), "fuzz\\scene.lws");
    reader->Release();
    return 0;
}
