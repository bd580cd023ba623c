#include "instruments.h"

#include "audio_buffer.h"
#include "det_math.h"
#include "envelope.h"
#include "filter.h"
#include "oscillator.h"
#include "rng.h"

namespace datagen {
namespace {

constexpr double kDt = 1.0 / kSampleRate;
// Filter coefficients are recomputed every few samples; cutoffs move slowly enough for that.
constexpr int kFilterStep = 8;

} // namespace

std::vector<float> RenderBassNote(double note, double gate, double velocity)
{
    const Adsr amp{0.003, 0.2, 0.75, 0.04};
    std::vector<float> out(SecondsToSamples(amp.Length(gate)));
    EnvelopeStepper envelope(amp, gate, kSampleRate);
    BlepOscillator saw(0.0);
    BlepOscillator sub(0.25);
    StateVariableFilter filter;
    const double frequency = NoteFrequency(note);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        if (i % kFilterStep == 0)
            filter.Set(160.0 + 1500.0 * velocity * Exp(-t / 0.09), 0.55);
        filter.Process(saw.NextSaw(frequency) * 0.7 + sub.NextSquare(frequency * 0.5) * 0.5);
        out[i] = static_cast<float>(Tanh(1.8 * filter.Low()) * envelope.Next() * velocity);
    }
    return out;
}

std::vector<float> RenderPadNote(double note, double gate, double brightness, uint64_t seed)
{
    const Adsr amp{0.5, 1.2, 0.8, 0.9};
    std::vector<float> out(SecondsToSamples(amp.Length(gate)));
    EnvelopeStepper envelope(amp, gate, kSampleRate);
    Rng rng(seed);
    BlepOscillator saws[3] = {BlepOscillator(rng.Uniform()), BlepOscillator(rng.Uniform()),
                              BlepOscillator(rng.Uniform())};
    const double detune[3] = {-0.09, 0.0, 0.1}; // semitones
    double frequencies[3];
    for (int k = 0; k < 3; ++k)
        frequencies[k] = NoteFrequency(note + detune[k]);
    StateVariableFilter filter;
    const double lfoRate = 0.15 + 0.1 * rng.Uniform();
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        if (i % kFilterStep == 0)
            filter.Set(500.0 + 2600.0 * brightness * (0.8 + 0.2 * SinePhase(lfoRate * t)), 0.25);
        const double sum =
            saws[0].NextSaw(frequencies[0]) + saws[1].NextSaw(frequencies[1]) + saws[2].NextSaw(frequencies[2]);
        filter.Process(sum / 3.0);
        out[i] = static_cast<float>(filter.Low() * envelope.Next());
    }
    return out;
}

std::vector<float> RenderLeadNote(double note, double gate, double velocity)
{
    const Adsr amp{0.008, 0.35, 0.65, 0.16};
    std::vector<float> out(SecondsToSamples(amp.Length(gate)));
    EnvelopeStepper envelope(amp, gate, kSampleRate);
    BlepOscillator saw1(0.0);
    BlepOscillator saw2(0.5);
    BlepOscillator square(0.25);
    StateVariableFilter filter;
    double frequency = NoteFrequency(note);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Vibrato grows in after the attack, as a player would lean into a held note.
        if (i % kFilterStep == 0) {
            const double depth = 0.25 * SmoothStep(0.15, 0.45, t);
            frequency = NoteFrequency(note + depth * SinePhase(5.5 * t));
            filter.Set(1400.0 + 3500.0 * velocity * Exp(-t / 0.25), 0.35);
        }
        const double sum = saw1.NextSaw(frequency * 0.997) + saw2.NextSaw(frequency * 1.003)
            + 0.4 * square.NextSquare(frequency * 2.0);
        filter.Process(sum * 0.4);
        out[i] = static_cast<float>(filter.Low() * envelope.Next() * velocity);
    }
    return out;
}

std::vector<float> RenderPluckNote(double note, double gate, double brightness)
{
    const Adsr amp{0.001, 0.16, 0.0, 0.08};
    std::vector<float> out(SecondsToSamples(amp.Length(gate) + 0.2));
    EnvelopeStepper envelope(amp, gate, kSampleRate);
    BlepOscillator pulse(0.0);
    StateVariableFilter filter;
    const double frequency = NoteFrequency(note);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        if (i % kFilterStep == 0)
            filter.Set(300.0 + 5000.0 * brightness * Exp(-t / 0.07), 0.4);
        filter.Process(pulse.NextSquare(frequency, 0.3));
        out[i] = static_cast<float>(filter.Low() * envelope.Next());
    }
    return out;
}

} // namespace datagen
