// The arrangement: A minor, about 128 beats per minute, one section per part of the show, each new
// section marked by a crash on its first beat after a drum fill that stops an eighth early.
#include "song.h"

#include "drum_kit.h"
#include "instruments.h"
#include "mixer.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace datagen {
namespace {

struct Chord {
    int notes[3]; // voicing around middle C
    int bass;     // root two octaves down
};

const Chord kAm{{57, 60, 64}, 33};
const Chord kF{{57, 60, 65}, 29};
const Chord kC{{55, 60, 64}, 36};
const Chord kG{{55, 59, 62}, 31};
const Chord kEm{{55, 59, 64}, 28};
const Chord kE{{56, 59, 64}, 28};

enum class Style { Intro, Drop, Groove, Break, HalfTime, Build, Outro, Ending };

struct LeadNote {
    double beat;   // within a four-bar phrase
    double length; // beats
    int note;
};

// Over Am F C G.
const std::vector<LeadNote> kLeadA = {
    {0.0, 1.5, 76},  {1.5, 0.5, 72},  {2.0, 1.0, 74},  {3.0, 1.0, 76},  {4.0, 1.5, 77},  {5.5, 0.5, 76},
    {6.0, 1.0, 72},  {7.0, 1.0, 69},  {8.0, 1.5, 79},  {9.5, 0.5, 76},  {10.0, 0.5, 74}, {10.5, 0.5, 72},
    {11.0, 1.0, 74}, {12.0, 1.5, 71}, {13.5, 0.5, 74}, {14.0, 1.0, 79}, {15.0, 0.5, 77}, {15.5, 0.5, 76},
};
// The closing phrase, falling to the tonic over the last chord and held into the fade.
const std::vector<LeadNote> kLeadEnding = {{0.0, 1.0, 76}, {1.0, 1.0, 72}, {2.0, 1.0, 71}, {3.0, 11.0, 69}};
// Over F G Em Am.
const std::vector<LeadNote> kLeadB = {
    {0.0, 1.0, 81},  {1.0, 0.5, 79},  {1.5, 0.5, 77},  {2.0, 1.0, 76},  {3.0, 1.0, 72}, {4.0, 1.5, 74},
    {5.5, 0.5, 71},  {6.0, 0.5, 74},  {6.5, 1.5, 79},  {8.0, 1.0, 76},  {9.0, 1.0, 79}, {10.0, 1.0, 83},
    {11.0, 1.0, 79}, {12.0, 2.0, 81}, {14.0, 1.0, 76}, {15.0, 1.0, 72},
};

struct Plan {
    Style style;
    std::vector<Chord> progression;
    int barsPerChord;
    const std::vector<LeadNote>* lead;
    int leadShift;
    bool arp;
    double padBrightness;
};

const std::vector<Chord> kProgressionA = {kAm, kF, kC, kG};
const std::vector<Chord> kProgressionB = {kF, kG, kEm, kAm};

std::vector<Plan> SectionPlans()
{
    return {
        {Style::Intro, {kAm, kF, kC, kG, kAm, kF, kC, kG, kE}, 2, nullptr, 0, true, 0.25},
        {Style::Drop, kProgressionA, 1, nullptr, 0, true, 0.5},
        {Style::Drop, kProgressionA, 1, &kLeadA, 0, true, 0.55},
        {Style::Break, {kF, kG, kE, kE}, 1, nullptr, 0, false, 0.8},
        {Style::Groove, kProgressionB, 1, nullptr, 0, true, 0.45},
        {Style::Groove, kProgressionB, 1, &kLeadB, 0, true, 0.5},
        {Style::Drop, kProgressionA, 1, &kLeadA, 0, true, 0.65},
        {Style::HalfTime, kProgressionB, 1, &kLeadB, -12, false, 0.85},
        {Style::Drop, kProgressionA, 1, &kLeadA, 0, true, 0.6},
        {Style::Groove, kProgressionB, 1, &kLeadB, 0, true, 0.55},
        {Style::Build, kProgressionA, 1, nullptr, 0, true, 0.4},
        {Style::Drop, kProgressionA, 1, &kLeadA, 12, true, 0.7},
        {Style::Outro, kProgressionB, 1, &kLeadB, 0, true, 0.4},
        {Style::Ending, {kAm}, 8, &kLeadEnding, 0, false, 0.6},
    };
}

// How long a section's notes may ring on into the next ones.
constexpr double kTailSeconds = 14.0;

// Sections of whole beats near 128 beats per minute between the accents.
const int kSectionBeats[] = {72, 27, 30, 14, 41, 28, 29, 28, 28, 28, 30, 28, 76, 14};

class Arranger {
public:
    Arranger(const TempoMap& map, Mixer& mixer, const DrumKit& kit) : map_(map), mixer_(mixer), kit_(kit) {}

    void Play(int index, const Plan& plan)
    {
        index_ = index;
        plan_ = &plan;
        const int beats = map_.Section(index).beats;
        fullBars_ = beats / 4;
        fillStart_ = FillStart(plan.style, beats);
        if (index > 0)
            Accent();
        for (int bar = 0; bar < (beats + 3) / 4; ++bar) {
            Drums(bar);
            Bass(bar);
            if (bar % plan.barsPerChord == 0 || bar == 0)
                Pads(bar);
            if (plan.arp)
                Arpeggio(bar);
        }
        if (plan.lead)
            Lead();
        Fill(beats);
        Riser(beats);
    }

private:
    double Time(double beat) const { return map_.Time(index_, beat); }
    double Beats(double beats) const { return beats * map_.BeatSeconds(index_); }
    const Chord& ChordAt(int bar) const
    {
        const auto& p = plan_->progression;
        return p[static_cast<size_t>(bar / plan_->barsPerChord) % p.size()];
    }
    bool InFill(double beat) const { return beat >= fillStart_; }

    // The fill takes the part bar at a section's end, or the last two beats of a whole one.
    static double FillStart(Style style, int beats)
    {
        if (style == Style::Ending)
            return beats + 1.0;
        const int remainder = beats % 4;
        return remainder > 0 ? beats - remainder : beats - 2.0;
    }

    void Hit(const std::vector<float>& sound, double beat, double gain, double pan = 0.0, double reverb = 0.0)
    {
        if (gain <= 0.0)
            return;
        mixer_.Place(sound, Time(beat), gain, pan, reverb, 0.0);
        if (&sound == &kit_.kick)
            mixer_.MarkKick(Time(beat));
    }

    void Accent()
    {
        mixer_.PlaceStereo(kit_.crashLeft, kit_.crashRight, Time(0.0), 0.55, 0.3);
        // The other styles' patterns already start with a kick.
        if (plan_->style == Style::Break || plan_->style == Style::Ending) {
            Hit(kit_.kick, 0.0, 1.0);
            Hit(kit_.tomLow, 0.0, 0.6, 0.0, 0.4);
        }
    }

    void Drums(int bar)
    {
        const Style style = plan_->style;
        const double b0 = bar * 4.0;
        for (int step = 0; step < 16; ++step) {
            const double beat = b0 + step * 0.25;
            if (beat >= map_.Section(index_).beats || InFill(beat))
                break;
            const bool quarter = step % 4 == 0;
            const bool offbeat = step % 4 == 2;
            const bool backbeat = step == 4 || step == 12;
            switch (style) {
            case Style::Intro:
                if (bar >= 12 && quarter)
                    Hit(kit_.kick, beat, 0.75);
                if (bar >= 8 && offbeat)
                    Hit(kit_.closedHat, beat, 0.22, 0.3);
                if (bar >= 14 && backbeat)
                    Hit(kit_.clap, beat, 0.35, 0.0, 0.3);
                break;
            case Style::Drop:
            case Style::Build:
                if (quarter)
                    Hit(kit_.kick, beat, 0.95);
                if (backbeat && (style == Style::Drop || bar >= fullBars_ - 3)) {
                    Hit(kit_.snare, beat, 0.45, 0.0, 0.2);
                    Hit(kit_.clap, beat, 0.3, 0.1, 0.3);
                }
                if (style == Style::Drop) {
                    Hit(kit_.closedHat, beat, offbeat ? 0.0 : (quarter ? 0.14 : 0.09), 0.25);
                    if (offbeat)
                        Hit(kit_.openHat, beat, 0.17, -0.2);
                } else if (offbeat) {
                    Hit(kit_.closedHat, beat, 0.2, 0.25);
                }
                break;
            case Style::Groove:
            case Style::Outro: {
                const bool sparse = style == Style::Outro && bar < 8;
                if (quarter || (step == 15 && !sparse))
                    Hit(kit_.kick, beat, step == 15 ? 0.55 : 0.9);
                if (backbeat && !sparse)
                    Hit(kit_.snare, beat, 0.5, 0.0, 0.25);
                if (step % 2 == 0)
                    Hit(kit_.closedHat, beat, offbeat ? 0.2 : 0.1, 0.25);
                if (step == 14 && !sparse)
                    Hit(kit_.openHat, beat, 0.16, -0.2);
                if (!sparse && bar % 2 == 1 && (step == 11 || step == 13))
                    Hit(step == 11 ? kit_.tomHigh : kit_.tomLow, beat, 0.3, step == 11 ? -0.4 : 0.4, 0.2);
                break;
            }
            case Style::HalfTime:
                if (step == 0 || step == 10)
                    Hit(kit_.kick, beat, 0.95);
                if (step == 8) {
                    Hit(kit_.snare, beat, 0.55, 0.0, 0.45);
                    Hit(kit_.clap, beat, 0.3, 0.0, 0.5);
                }
                if (step % 2 == 0)
                    Hit(kit_.closedHat, beat, 0.12, 0.3);
                break;
            case Style::Break:
            case Style::Ending: break;
            }
        }
    }

    void Bass(int bar)
    {
        const Style style = plan_->style;
        const Chord& chord = ChordAt(bar);
        const int r = chord.bass;
        struct Step {
            double beat;
            double length;
            int note;
            double velocity;
        };
        std::vector<Step> steps;
        switch (style) {
        case Style::Intro:
            if (bar >= 12)
                for (int q = 0; q < 4; ++q)
                    steps.push_back({q * 1.0, 0.8, r, 0.6});
            break;
        case Style::Drop:
        case Style::Build:
            for (int e = 0; e < 8; ++e)
                steps.push_back({e * 0.5, 0.4, e % 2 ? r + 12 : r, e % 2 ? 0.7 : 0.95});
            break;
        case Style::Groove:
            steps = {{0.0, 0.5, r, 0.95}, {0.75, 0.4, r, 0.7},     {1.5, 0.4, r + 12, 0.8},
                     {2.0, 0.5, r, 0.9},  {2.75, 0.4, r + 7, 0.7}, {3.5, 0.4, r + 12, 0.8}};
            break;
        case Style::Outro: steps = {{0.0, 1.0, r, 0.8}, {1.5, 0.5, r + 12, 0.6}, {2.75, 0.8, r, 0.7}}; break;
        case Style::HalfTime: steps = {{0.0, 1.5, r, 0.9}, {2.5, 1.0, r, 0.8}, {3.5, 0.5, r + 12, 0.6}}; break;
        case Style::Break: steps = {{0.0, 3.8, r, 0.7}}; break;
        case Style::Ending:
            if (bar == 0)
                steps = {{0.0, 10.0, r, 0.8}};
            break;
        }
        for (const Step& s : steps) {
            const double beat = bar * 4.0 + s.beat;
            if (beat >= map_.Section(index_).beats || (InFill(beat) && style != Style::Break))
                continue;
            mixer_.PlaceDucked(RenderBassNote(s.note, Beats(s.length), s.velocity), Time(beat), 0.42, 0.0, 0.0);
        }
    }

    void Pads(int bar)
    {
        const Chord& chord = ChordAt(bar);
        const int beats = map_.Section(index_).beats;
        const double remaining = beats - bar * 4.0;
        const double gateBeats =
            std::min(plan_->barsPerChord * 4.0, remaining) + (plan_->style == Style::Ending ? 12.0 : 0.0);
        const double pans[3] = {-0.55, 0.1, 0.55};
        const double brightness = plan_->padBrightness;
        const double gain = plan_->style == Style::Intro ? 0.2 + 0.1 * bar / 18.0 : 0.24;
        for (int k = 0; k < 3; ++k) {
            const uint64_t seed = static_cast<uint64_t>(index_ * 1000 + bar * 10 + k);
            mixer_.PlaceDucked(RenderPadNote(chord.notes[k], Beats(gateBeats), brightness, seed), Time(bar * 4.0), gain,
                               pans[k], 0.55);
        }
        if (plan_->style == Style::Break || plan_->style == Style::Ending || plan_->style == Style::HalfTime)
            mixer_.Place(RenderPadNote(chord.notes[0] - 12, Beats(gateBeats), brightness * 0.7, index_ * 77u + bar),
                         Time(bar * 4.0), 0.2, -0.1, 0.5, 0.0);
    }

    void Arpeggio(int bar)
    {
        const Chord& chord = ChordAt(bar);
        const int tones[6] = {chord.notes[0] + 12, chord.notes[1] + 12, chord.notes[2] + 12,
                              chord.notes[0] + 24, chord.notes[2] + 12, chord.notes[1] + 12};
        const int beats = map_.Section(index_).beats;
        for (int step = 0; step < 16; ++step) {
            const double beat = bar * 4.0 + step * 0.25;
            if (beat >= beats)
                break;
            double brightness = 0.35;
            if (plan_->style == Style::Intro)
                brightness = 0.1 + 0.5 * beat / beats;
            else if (plan_->style == Style::Build)
                brightness = 0.2 + 0.7 * beat / beats;
            else if (plan_->style == Style::Drop)
                brightness = 0.5;
            // In the intro the arpeggio comes in after four bars of pads alone.
            const double gain = plan_->style == Style::Intro ? 0.1 * std::clamp((beat - 16.0) / 16.0, 0.0, 1.0) : 0.11;
            if (gain <= 0.0)
                continue;
            mixer_.Place(RenderPluckNote(tones[step % 6], Beats(0.2), brightness), Time(beat), gain,
                         step % 2 ? 0.45 : -0.45, 0.3, 0.35);
        }
    }

    void Lead()
    {
        const auto& phrase = *plan_->lead;
        // The closing phrase is played once; the others repeat over the section.
        const double limit = plan_->style == Style::Ending ? 16.0 : std::min<double>(fullBars_ * 4.0, fillStart_);
        for (double start = 0.0; start < limit; start += 16.0) {
            for (const LeadNote& n : phrase) {
                const double beat = start + n.beat;
                if (beat >= limit)
                    break;
                const double length = std::min(n.length, limit - beat) * 0.92;
                const double velocity = plan_->style == Style::HalfTime ? 0.6 : 0.85;
                mixer_.Place(RenderLeadNote(n.note + plan_->leadShift, Beats(length), velocity), Time(beat), 0.24, 0.12,
                             0.3, 0.3);
            }
        }
    }

    // Snare in sixteenths rising to the accent, with toms in the grooves; the last eighth before
    // the next section is left silent so the accent lands on a clean break.
    void Fill(int beats)
    {
        if (plan_->style == Style::Ending)
            return;
        const bool toms = plan_->style == Style::Groove || plan_->style == Style::Outro;
        const double end = beats - 0.5;
        const int steps = static_cast<int>((end - fillStart_) / 0.25 + 0.5);
        for (int i = 0; i < steps; ++i) {
            const double beat = fillStart_ + i * 0.25;
            const double rise = 0.35 + 0.65 * (i + 1.0) / steps;
            if (toms && i >= steps / 2)
                Hit(i % 2 ? kit_.tomLow : kit_.tomHigh, beat, 0.45 * rise, i % 2 ? 0.35 : -0.35, 0.2);
            else
                Hit(kit_.snare, beat, 0.42 * rise, 0.0, 0.25);
        }
        if (plan_->style != Style::Break)
            Hit(kit_.kick, fillStart_, 0.8);
    }

    void Riser(int beats)
    {
        const Style style = plan_->style;
        double length = 0.0;
        if (style == Style::Intro || style == Style::Break || style == Style::Outro)
            length = 8.0;
        else if (style == Style::Build)
            length = beats - 0.5;
        if (length <= 0.0)
            return;
        const double start = beats - 0.5 - length;
        mixer_.Place(MakeRiser(Beats(length), static_cast<unsigned>(index_ + 100)), Time(start), 0.22, 0.0, 0.4, 0.0);
    }

    const TempoMap& map_;
    Mixer& mixer_;
    const DrumKit& kit_;
    int index_ = 0;
    const Plan* plan_ = nullptr;
    int fullBars_ = 0;
    double fillStart_ = 0.0;
};

} // namespace

const std::vector<double>& SongAccents()
{
    static const std::vector<double> accents = {33.5,  46.0,  60.0,  66.6,  86.0,  99.0, 112.8,
                                                126.1, 139.4, 152.6, 166.6, 180.0, 216.0};
    return accents;
}

TempoMap SongTempoMap()
{
    std::vector<TempoSection> sections;
    double start = 0.0;
    const std::vector<double>& accents = SongAccents();
    for (size_t i = 0; i <= accents.size(); ++i) {
        const double end = i < accents.size() ? accents[i] : kSongSeconds;
        sections.push_back({start, end, kSectionBeats[i]});
        start = end;
    }
    return TempoMap(sections);
}

StereoBuffer RenderSong(int threads)
{
    const TempoMap map = SongTempoMap();
    const DrumKit kit = MakeDrumKit();
    const std::vector<Plan> plans = SectionPlans();
    const size_t songFrames = SecondsToSamples(kSongSeconds);
    // Each section is mixed on a desk of its own covering it and the tails of its last notes.
    std::vector<std::unique_ptr<Mixer>> parts(static_cast<size_t>(map.Count()));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < map.Count(); i = next++) {
            const size_t first = SecondsToSamples(map.Section(i).start);
            const size_t frames = std::min(songFrames, SecondsToSamples(map.Section(i).end + kTailSeconds)) - first;
            parts[static_cast<size_t>(i)] = std::make_unique<Mixer>(first, frames);
            Arranger arranger(map, *parts[static_cast<size_t>(i)], kit);
            arranger.Play(i, plans[static_cast<size_t>(i)]);
        }
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    Mixer song(0, songFrames);
    for (auto& part : parts) {
        song.Add(*part);
        part.reset();
    }
    // A dotted eighth at the song's usual tempo.
    return song.Finish(0.75 * 60.0 / 128.0);
}

} // namespace datagen
