#pragma once
#include "audio_buffer.h"

#include <vector>

namespace datagen {

// A ping-pong echo: the mono send bounces between left and right every `seconds`, losing
// `feedback` of its level and some treble on each bounce. Adds the echoes into `out`.
void AddPingPongDelay(const std::vector<float>& send, double seconds, double feedback, double wetGain,
                      StereoBuffer& out);

} // namespace datagen
