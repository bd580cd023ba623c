// engine_sample: renders the engine sample scene offscreen and writes its frames as PNG files.
//   engine_sample [output directory] [frame count] [scale]
#include "app/png_frame_writer.h"
#include "sample_scene.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const std::string directory = argc > 1 ? argv[1] : ".";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 8;
    const int scale = argc > 3 ? std::atoi(argv[3]) : 1;
    if (frames < 1 || scale < 1 || scale > 4) {
        std::fprintf(stderr, "usage: engine_sample [directory] [frames >= 1] [scale 1..4]\n");
        return 2;
    }
    auto* device = new QlnDevice;
    if (!device->InitOffscreen(640, 480, scale)) {
        std::fprintf(stderr, "engine_sample: no offscreen device\n");
        device->Release();
        return 1;
    }
    QlnScene* scene = engine_sample::BuildScene();
    PngFrameWriter writer(directory, device->FrameWidth(), device->FrameHeight(), 2);
    const int64_t size = int64_t{device->FrameWidth()} * device->FrameHeight() * 4;
    for (int frame = 0; frame < frames; ++frame) {
        const float time = engine_sample::kLoopFrames * frame / frames;
        engine_sample::RenderFrame(*device, scene, time);
        uint8_t* pixels = writer.AcquireBuffer();
        device->ReadFrame(pixels, size);
        device->Present(kPresentImmediately);
        writer.Submit(pixels, "engine_sample", frame);
    }
    std::string failure;
    const bool written = writer.Finish(failure);
    scene->Release();
    device->Release();
    if (!written) {
        std::fprintf(stderr, "engine_sample: %s\n", failure.c_str());
        return 1;
    }
    std::printf("engine_sample: %d frames in %s\n", frames, directory.c_str());
    return 0;
}
