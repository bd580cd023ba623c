#pragma once
#include "audio_buffer.h"

#include <vector>

namespace datagen {

// The mixing desk: a stereo dry bus and two mono sends (reverb, echo). Voices are placed at a
// time with a gain, a pan and their send levels; Finish adds the effects' returns to the dry bus.
// A desk may cover only a stretch of the song, from `firstFrame` on, and be added to the whole
// song's desk afterwards, so that stretches can be mixed at the same time.
class Mixer {
public:
    Mixer(size_t firstFrame, size_t frames)
        : first_(firstFrame), dry_(frames), ducked_(frames), reverbSend_(frames), delaySend_(frames)
    {}

    void Place(const std::vector<float>& voice, double seconds, double gain, double pan, double reverb, double delay);
    // Like Place, but the voice dips under every kick (the pads and bass breathe with the beat).
    void PlaceDucked(const std::vector<float>& voice, double seconds, double gain, double pan, double reverb);
    // A kick at this time: ducked voices dip under it.
    void MarkKick(double seconds) { kicks_.push_back(seconds); }
    void PlaceStereo(const std::vector<float>& left, const std::vector<float>& right, double seconds, double gain,
                     double reverb);
    // Adds another desk's buses at its place in this one.
    void Add(const Mixer& part);
    // Adds the reverb and the echo (`echoSeconds` apart) and returns the mix.
    StereoBuffer Finish(double echoSeconds);

private:
    void PlaceInto(StereoBuffer& bus, const std::vector<float>& voice, double seconds, double gain, double pan,
                   double reverb, double delay);
    void ApplyDucking();

    size_t first_;
    StereoBuffer dry_;
    StereoBuffer ducked_;
    std::vector<double> kicks_;
    std::vector<float> reverbSend_;
    std::vector<float> delaySend_;
};

} // namespace datagen
