#include "reverb.h"

#include <array>

namespace datagen {
namespace {

class Comb {
public:
    explicit Comb(size_t length) : buffer_(length) {}
    float Process(float input, float feedback, float damping)
    {
        const float output = buffer_[index_];
        store_ = output * (1.0f - damping) + store_ * damping;
        buffer_[index_] = input + store_ * feedback;
        if (++index_ == buffer_.size())
            index_ = 0;
        return output;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
    float store_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(size_t length) : buffer_(length) {}
    float Process(float input)
    {
        const float delayed = buffer_[index_];
        buffer_[index_] = input + delayed * 0.5f;
        if (++index_ == buffer_.size())
            index_ = 0;
        return delayed - input;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
};

// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not line up.
constexpr std::array<size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPasses = {556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;

void RenderChannel(const std::vector<float>& send, size_t spread, float feedback, float damping, float gain,
                   std::vector<float>& out)
{
    std::vector<Comb> combs;
    for (size_t length : kCombs)
        combs.emplace_back(length + spread);
    std::vector<AllPass> allPasses;
    for (size_t length : kAllPasses)
        allPasses.emplace_back(length + spread);
    for (size_t i = 0; i < send.size(); ++i) {
        const float input = send[i] * 0.015f;
        float sum = 0.0f;
        for (Comb& comb : combs)
            sum += comb.Process(input, feedback, damping);
        for (AllPass& allPass : allPasses)
            sum = allPass.Process(sum);
        out[i] += sum * gain;
    }
}

} // namespace

void AddReverbChannel(const std::vector<float>& send, int channel, double roomSize, double damping, double wetGain,
                      std::vector<float>& out)
{
    const float feedback = static_cast<float>(0.7 + 0.28 * roomSize);
    RenderChannel(send, channel == 0 ? 0 : kStereoSpread, feedback, static_cast<float>(damping),
                  static_cast<float>(wetGain), out);
}

} // namespace datagen
