#include "drum_kit.h"

#include "audio_buffer.h"
#include "det_math.h"
#include "filter.h"
#include "oscillator.h"

#include <cmath>

namespace datagen {
namespace {

constexpr double kDt = 1.0 / kSampleRate;

std::vector<float> MakeKick()
{
    std::vector<float> out(SecondsToSamples(0.5));
    double phase = 0.0;
    NoiseSource noise(1);
    OnePole click;
    click.Set(3000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double frequency = 46.0 + 120.0 * Exp(-t / 0.03) + 40.0 * Exp(-t / 0.008);
        phase += frequency * kDt;
        const double body = SinePhase(phase) * Exp(-t / 0.28) * (t < 0.002 ? t / 0.002 : 1.0);
        const double transient = click.Process(noise.Next()) * Exp(-t / 0.004) * 0.8;
        out[i] = static_cast<float>(Tanh(1.6 * (body + transient)) * (1.0 - SmoothStep(0.4, 0.5, t)));
    }
    return out;
}

std::vector<float> MakeSnare()
{
    std::vector<float> out(SecondsToSamples(0.4));
    NoiseSource noise(2);
    StateVariableFilter band;
    band.Set(4200.0, 0.3);
    double phase1 = 0.0;
    double phase2 = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        phase1 += (180.0 + 40.0 * Exp(-t / 0.01)) * kDt;
        phase2 += 330.0 * kDt;
        const double tone = (SinePhase(phase1) * 0.7 + SinePhase(phase2) * 0.3) * Exp(-t / 0.05);
        band.Process(noise.Next());
        const double rattle = (band.Band() * 1.2 + band.High() * 0.4) * Exp(-t / 0.13);
        out[i] = static_cast<float>(Tanh(1.3 * (tone * 0.8 + rattle * 0.9)) * (1.0 - SmoothStep(0.3, 0.4, t)));
    }
    return out;
}

std::vector<float> MakeClap()
{
    std::vector<float> out(SecondsToSamples(0.35));
    NoiseSource noise(3);
    StateVariableFilter band;
    band.Set(1300.0, 0.55);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Three quick slaps and a tail, like several hands not quite together.
        double level = Exp(-t / 0.09) * 0.6;
        for (int slap = 0; slap < 3; ++slap) {
            const double ts = t - slap * 0.011;
            if (ts >= 0.0)
                level += Exp(-ts / 0.004);
        }
        band.Process(noise.Next());
        out[i] = static_cast<float>(band.Band() * level * 1.4 * (1.0 - SmoothStep(0.25, 0.35, t)));
    }
    return out;
}

// Six detuned square waves at the classic drum machine's ratios, for hats and cymbals.
double Metal(BlepOscillator* oscillators, double scale)
{
    static const double kFrequencies[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double sum = 0.0;
    for (int k = 0; k < 6; ++k)
        sum += oscillators[k].NextSquare(kFrequencies[k] * scale);
    return sum / 6.0;
}

std::vector<float> MakeHat(double decay, double seconds, unsigned seed)
{
    std::vector<float> out(SecondsToSamples(seconds));
    BlepOscillator oscillators[6] = {BlepOscillator(0.1), BlepOscillator(0.3), BlepOscillator(0.5),
                                     BlepOscillator(0.7), BlepOscillator(0.2), BlepOscillator(0.9)};
    NoiseSource noise(seed);
    StateVariableFilter high;
    high.Set(7500.0, 0.2);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        high.Process(Metal(oscillators, 2.0) * 0.6 + noise.Next() * 0.5);
        out[i] = static_cast<float>(high.High() * Exp(-t / decay) * (1.0 - SmoothStep(seconds * 0.8, seconds, t)));
    }
    return out;
}

std::vector<float> MakeCrash(unsigned seed)
{
    std::vector<float> out(SecondsToSamples(3.0));
    BlepOscillator oscillators[6] = {BlepOscillator(0.05 * seed), BlepOscillator(0.37), BlepOscillator(0.61),
                                     BlepOscillator(0.13),        BlepOscillator(0.83), BlepOscillator(0.29)};
    NoiseSource noise(seed);
    StateVariableFilter high;
    high.Set(4500.0, 0.1);
    OnePole smooth;
    smooth.Set(9000.0);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        high.Process(Metal(oscillators, 1.37) * 0.5 + noise.Next() * 0.8);
        const double level = Exp(-t / 0.9) * 0.8 + Exp(-t / 0.06) * 0.6;
        out[i] = static_cast<float>(smooth.Process(high.High()) * level * (1.0 - SmoothStep(2.5, 3.0, t)));
    }
    return out;
}

std::vector<float> MakeTom(double top, double bottom)
{
    std::vector<float> out(SecondsToSamples(0.45));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        phase += (bottom + (top - bottom) * Exp(-t / 0.06)) * kDt;
        out[i] = static_cast<float>(Tanh(1.4 * SinePhase(phase)) * Exp(-t / 0.16) * (1.0 - SmoothStep(0.35, 0.45, t)));
    }
    return out;
}

} // namespace

DrumKit MakeDrumKit()
{
    DrumKit kit;
    kit.kick = MakeKick();
    kit.snare = MakeSnare();
    kit.clap = MakeClap();
    kit.closedHat = MakeHat(0.035, 0.15, 4);
    kit.openHat = MakeHat(0.22, 0.6, 5);
    kit.crashLeft = MakeCrash(6);
    kit.crashRight = MakeCrash(7);
    kit.tomHigh = MakeTom(260.0, 170.0);
    kit.tomLow = MakeTom(170.0, 105.0);
    return kit;
}

std::vector<float> MakeRiser(double seconds, unsigned seed)
{
    std::vector<float> out(SecondsToSamples(seconds));
    NoiseSource noise(seed);
    StateVariableFilter band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / out.size(); // 0..1 over the build
        if (i % 32 == 0)
            band.Set(300.0 * Pow(30.0, x), 0.6);
        band.Process(noise.Next());
        out[i] = static_cast<float>(band.Band() * x * x * 0.9);
    }
    return out;
}

} // namespace datagen
