// The one sample format of the audio layer: what the decoder is made to produce and what the
// output device is opened with, so no conversion sits between them.
#pragma once

inline constexpr int kQlnAudioRate = 44100; // frames per second
inline constexpr int kQlnAudioChannels = 2; // interleaved left, right; signed 16-bit samples
