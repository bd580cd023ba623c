#include "music_writer.h"

#include "file_io.h"
#include "mp3_encoder.h"
#include "synth/master.h"
#include "synth/song.h"

#include <cstdio>

namespace datagen {
namespace {

// Peaks are held 1.5 dB under full scale: the encoder's filtering can raise them a little.
constexpr double kCeiling = 0.84;
// The last picture fades out from 216 s to about 222.67 s; the closing chord fades with its
// second half and is silent as the show ends.
constexpr double kFadeStart = 219.0;
constexpr double kFadeEnd = 222.6;
constexpr int kBitRate = 192;
// Sections mixed at once; the pictures run beside the music on the remaining cores.
constexpr int kMixThreads = 8;

} // namespace

bool WriteMusic(const std::string& path)
{
    const std::vector<int16_t> pcm = Master(RenderSong(kMixThreads), kCeiling, kFadeStart, kFadeEnd);
    const std::vector<uint8_t> mp3 = EncodeMp3(pcm, kBitRate);
    if (mp3.empty()) {
        std::fprintf(stderr, "kelvara-datagen: the MP3 encoder failed\n");
        return false;
    }
    if (!WriteFileBytes(path, mp3)) {
        std::fprintf(stderr, "kelvara-datagen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace datagen
