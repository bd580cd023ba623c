#pragma once

namespace datagen {

// Attack-decay-sustain-release envelope evaluated at a time since the note began, for a note
// held `gate` seconds. Linear attack, exponential decay and release.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    double At(double time, double gate) const;
    // Time after which the envelope is silent.
    double Length(double gate) const { return gate + 5.0 * release; }
};

} // namespace datagen

namespace datagen {

// Steps an Adsr sample by sample, evaluating it every 16 samples and interpolating between:
// the envelope's exponentials are the costly part of a voice.
class EnvelopeStepper {
public:
    EnvelopeStepper(const Adsr& envelope, double gate, double sampleRate)
        : envelope_(envelope), gate_(gate), dt_(1.0 / sampleRate)
    {}
    double Next();

private:
    static constexpr int kStep = 16;
    Adsr envelope_;
    double gate_;
    double dt_;
    long long sample_ = 0;
    double from_ = 0.0;
    double to_ = 0.0;
};

} // namespace datagen
