#pragma once
#include "audio_buffer.h"
#include "tempo_map.h"

#include <vector>

namespace datagen {

// Length of the soundtrack and the moments the show switches parts, each marked by the music.
// The last picture starts at 216 s and fades for 1 / 0.003 timer units (6.67 s): the show ends
// at about 222.67 s, and the music with it.
constexpr double kSongSeconds = 222.7;
const std::vector<double>& SongAccents();
// The section plan: one section from each accent to the next (and from 0 to the first).
TempoMap SongTempoMap();

// Plays the whole arrangement into a stereo mix (before mastering), mixing sections on up to
// `threads` threads; the result does not depend on the number.
StereoBuffer RenderSong(int threads);

} // namespace datagen
