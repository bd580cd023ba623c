// Short MP3 files made on the spot with the LAME encoder, opened at run time like the decoder,
// so the audio tests need no checked-in sound. A tone goes to the left channel only, so a test
// can tell the channels apart after decoding.
#pragma once

#include <lame/lame.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/shared_library.h"
#include "support/scratch_directory.h"

// The encoder library's file name on this system.
extern const char* const kMp3EncoderLibraryName;

struct AudioMp3Fixture {
    std::string path; // empty when the encoder is not installed
    int frames = 0;   // stereo frames encoded

    AudioMp3Fixture(const AudioMp3Fixture&) = delete;
    AudioMp3Fixture& operator=(const AudioMp3Fixture&) = delete;
    ~AudioMp3Fixture()
    {
        if (!path.empty())
            std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    }

    // Encodes frameCount frames of a 440 Hz tone (left) over silence (right) at 44100 Hz.
    explicit AudioMp3Fixture(int frameCount) : frames(frameCount)
    {
        void* lame = QlnLoadSharedLibrary(kMp3EncoderLibraryName);
        if (!lame)
            return;
        std::vector<unsigned char> mp3 = Encode(lame, Tone(frameCount));
        QlnFreeSharedLibrary(lame);
        if (mp3.empty())
            return;
        const std::filesystem::path folder = testsupport::MakeScratchDirectory("kelvara-audio");
        const std::filesystem::path name = folder / "tone.mp3";
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(mp3.data()), std::streamsize(mp3.size()));
        if (std::filesystem::file_size(name) == mp3.size())
            path = name.string();
        else
            std::filesystem::remove_all(folder);
    }

private:
    static std::vector<short> Tone(int frameCount)
    {
        std::vector<short> pcm(static_cast<size_t>(frameCount) * 2, 0);
        for (int i = 0; i < frameCount; ++i)
            pcm[i * 2] = static_cast<short>(12000 * std::sin(2 * M_PI * 440.0 * i / 44100.0));
        return pcm;
    }

    template <typename Function>
    static Function Find(void* library, const char* name)
    {
        return reinterpret_cast<Function>(QlnFindSharedSymbol(library, name));
    }

    // The whole file, the encoder's tag frame (which states the exact length) in front.
    static std::vector<unsigned char> Encode(void* lame, const std::vector<short>& pcm)
    {
        auto init = Find<decltype(&lame_init)>(lame, "lame_init");
        auto setRate = Find<decltype(&lame_set_in_samplerate)>(lame, "lame_set_in_samplerate");
        auto setChannels = Find<decltype(&lame_set_num_channels)>(lame, "lame_set_num_channels");
        auto setBitrate = Find<decltype(&lame_set_brate)>(lame, "lame_set_brate");
        auto setTag = Find<decltype(&lame_set_bWriteVbrTag)>(lame, "lame_set_bWriteVbrTag");
        auto initParams = Find<decltype(&lame_init_params)>(lame, "lame_init_params");
        auto encode = Find<decltype(&lame_encode_buffer_interleaved)>(lame, "lame_encode_buffer_interleaved");
        auto flush = Find<decltype(&lame_encode_flush)>(lame, "lame_encode_flush");
        auto tagFrame = Find<decltype(&lame_get_lametag_frame)>(lame, "lame_get_lametag_frame");
        auto finish = Find<decltype(&lame_close)>(lame, "lame_close");
        if (!init || !setRate || !setChannels || !setBitrate || !setTag || !initParams || !encode || !flush || !tagFrame
            || !finish)
            return {};

        lame_global_flags* flags = init();
        setRate(flags, 44100);
        setChannels(flags, 2);
        setBitrate(flags, 128);
        setTag(flags, 1);
        std::vector<unsigned char> mp3;
        if (initParams(flags) >= 0) {
            const int frameCount = static_cast<int>(pcm.size() / 2);
            mp3.resize(static_cast<size_t>(frameCount) * 5 / 4 + 7200 * 2);
            int size =
                encode(flags, const_cast<short*>(pcm.data()), frameCount, mp3.data(), static_cast<int>(mp3.size()));
            if (size >= 0) {
                const int tail = flush(flags, mp3.data() + size, static_cast<int>(mp3.size()) - size);
                size = tail >= 0 ? size + tail : -1;
            }
            mp3.resize(size > 0 ? static_cast<size_t>(size) : 0);
            unsigned char tag[8192];
            const size_t tagSize = tagFrame(flags, tag, sizeof(tag));
            if (tagSize > 0 && tagSize <= sizeof(tag) && tagSize <= mp3.size())
                std::copy(tag, tag + tagSize, mp3.begin());
        }
        finish(flags);
        return mp3;
    }
};
