#include "mixer.h"

#include "delay.h"
#include "reverb.h"

#include <algorithm>
#include <thread>

#include "det_math.h"

namespace datagen {

void Mixer::Place(const std::vector<float>& voice, double seconds, double gain, double pan, double reverb, double delay)
{
    PlaceInto(dry_, voice, seconds, gain, pan, reverb, delay);
}

void Mixer::PlaceDucked(const std::vector<float>& voice, double seconds, double gain, double pan, double reverb)
{
    PlaceInto(ducked_, voice, seconds, gain, pan, reverb, 0.0);
}

void Mixer::PlaceInto(StereoBuffer& bus, const std::vector<float>& voice, double seconds, double gain, double pan,
                      double reverb, double delay)
{
    const size_t absolute = SecondsToSamples(seconds);
    if (absolute < first_)
        return;
    const size_t start = absolute - first_;
    const PanGains pans = Pan(pan);
    const size_t frames = dry_.Frames();
    // The last few milliseconds of a voice are faded so that cutting its tail cannot click.
    const size_t fadeLength = std::min<size_t>(256, voice.size());
    const size_t fadeStart = voice.size() - fadeLength;
    for (size_t i = 0; i < voice.size() && start + i < frames; ++i) {
        const double fade = i < fadeStart ? 1.0 : static_cast<double>(voice.size() - i) / fadeLength;
        const double v = voice[i] * gain * fade;
        bus.left[start + i] += static_cast<float>(v * pans.left);
        bus.right[start + i] += static_cast<float>(v * pans.right);
        reverbSend_[start + i] += static_cast<float>(v * reverb);
        delaySend_[start + i] += static_cast<float>(v * delay);
    }
}

void Mixer::PlaceStereo(const std::vector<float>& left, const std::vector<float>& right, double seconds, double gain,
                        double reverb)
{
    const size_t absolute = SecondsToSamples(seconds);
    if (absolute < first_)
        return;
    const size_t start = absolute - first_;
    const size_t frames = dry_.Frames();
    for (size_t i = 0; i < left.size() && i < right.size() && start + i < frames; ++i) {
        dry_.left[start + i] += static_cast<float>(left[i] * gain);
        dry_.right[start + i] += static_cast<float>(right[i] * gain);
        reverbSend_[start + i] += static_cast<float>((left[i] + right[i]) * 0.5 * gain * reverb);
    }
}

void Mixer::Add(const Mixer& part)
{
    kicks_.insert(kicks_.end(), part.kicks_.begin(), part.kicks_.end());
    const size_t frames = dry_.Frames();
    for (size_t i = 0; i < part.dry_.Frames(); ++i) {
        const size_t j = part.first_ + i - first_;
        if (j >= frames)
            break;
        dry_.left[j] += part.dry_.left[i];
        dry_.right[j] += part.dry_.right[i];
        ducked_.left[j] += part.ducked_.left[i];
        ducked_.right[j] += part.ducked_.right[i];
        reverbSend_[j] += part.reverbSend_[i];
        delaySend_[j] += part.delaySend_[i];
    }
}

// The ducked bus dips by up to 45% at each kick and recovers over about a quarter second.
void Mixer::ApplyDucking()
{
    const size_t frames = ducked_.Frames();
    std::vector<float> gain(frames, 1.0f);
    const size_t length = SecondsToSamples(0.3);
    std::vector<float> shape(length);
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double attack = t < 0.004 ? t / 0.004 : 1.0;
        shape[i] = static_cast<float>(1.0 - 0.45 * attack * (1.0 - SmoothStep(0.02, 0.28, t)));
    }
    for (double kick : kicks_) {
        const size_t at = SecondsToSamples(kick);
        for (size_t i = 0; i < length && at + i >= first_ && at + i - first_ < frames; ++i)
            gain[at + i - first_] = std::min(gain[at + i - first_], shape[i]);
    }
    for (size_t i = 0; i < frames; ++i) {
        dry_.left[i] += ducked_.left[i] * gain[i];
        dry_.right[i] += ducked_.right[i] * gain[i];
    }
}

StereoBuffer Mixer::Finish(double echoSeconds)
{
    ApplyDucking();
    // The three effect channels run at once, each into a buffer of its own, and are added in a
    // fixed order afterwards so the sum does not depend on which finishes first.
    const size_t frames = dry_.Frames();
    StereoBuffer echo(frames);
    StereoBuffer reverb(frames);
    std::thread echoThread([&] { AddPingPongDelay(delaySend_, echoSeconds, 0.42, 0.8, echo); });
    std::thread rightThread([&] { AddReverbChannel(reverbSend_, 1, 0.75, 0.35, 1.0, reverb.right); });
    AddReverbChannel(reverbSend_, 0, 0.75, 0.35, 1.0, reverb.left);
    rightThread.join();
    echoThread.join();
    for (size_t i = 0; i < frames; ++i) {
        dry_.left[i] += echo.left[i] + reverb.left[i];
        dry_.right[i] += echo.right[i] + reverb.right[i];
    }
    return std::move(dry_);
}

} // namespace datagen
