#include "delay.h"

#include "filter.h"

namespace datagen {

void AddPingPongDelay(const std::vector<float>& send, double seconds, double feedback, double wetGain,
                      StereoBuffer& out)
{
    const size_t length = SecondsToSamples(seconds);
    std::vector<float> lineLeft(length);
    std::vector<float> lineRight(length);
    OnePole toneLeft;
    OnePole toneRight;
    toneLeft.Set(3500.0);
    toneRight.Set(3500.0);
    size_t index = 0;
    for (size_t i = 0; i < send.size(); ++i) {
        const float echoLeft = lineLeft[index];
        const float echoRight = lineRight[index];
        // The send enters on the left; each channel feeds the other.
        lineLeft[index] = static_cast<float>(send[i] + toneLeft.Process(echoRight) * feedback);
        lineRight[index] = static_cast<float>(toneRight.Process(echoLeft) * feedback);
        out.left[i] += static_cast<float>(echoLeft * wetGain);
        out.right[i] += static_cast<float>(echoRight * wetGain);
        index = (index + 1) % length;
    }
}

} // namespace datagen
