// zib-sound-tool [DIR]: writes the game's sounds under DIR (default: the source tree's assets/Audio):
// Clips/<name>.wav (22050 Hz mono 16-bit), Events/<name>.json for every sound id, and TalvirAudioMixer.json.
// Everything is synthesised from the recipes below with a fixed seed, so a run gives the same bytes.
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Json/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Builds short sounds in memory and saves them as clips, with JSON that describes how each is
// played. Synth and Hiss make the raw notes and noise, both shaped by Envelope; the helpers above
// Recipes layer those through Add into mono buffers at Rate frames a second. Recipes only stores
// functions, so nothing is synthesised until main walks the sound ids, looks each one up and calls
// its clips. Normalised runs last, so gains inside a recipe set the balance between its layers,
// while the overall level goes into the event's volume. Noise sources share no state: each starts
// from its own seed, so changing one recipe leaves the others' samples alone.
constexpr int Rate = 22050;
using Samples = std::vector<float>;
using Platform::JsonValue;

// Rounds to the nearest frame, so 0.2 s gives 4410. A negative time would turn into a huge
// unsigned count, so callers must pass zero or more.
std::size_t FramesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * Rate));
}

// A repeatable noise source.
class Noise {
public:
    // The seed fixes the whole series: two sources with equal seeds give equal noise, which is why
    // layers and repeats are handed different ones.
    explicit Noise(std::uint32_t seed) : _state(seed) {}
    float Next() {
        // Unsigned arithmetic wraps at 2^32 by definition, so the series is the same on every
        // platform.
        _state = _state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23 gives 0
        // up to just under 2, and taking off 1 brings the result into -1 to just under 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t _state;
};

enum class Wave { Sine, Triangle, Square, Saw };

// Takes the phase in cycles, not radians: 0.25 is a quarter of the way through the wave. Waves do
// not share one peak level; Normalised evens that out for the finished clip.
float WaveAt(Wave wave, double phase) {
    const double x = 2 * std::numbers::pi * phase;
    switch (wave) {
    case Wave::Sine:
        return static_cast<float>(std::sin(x));
    case Wave::Triangle:
        // asin(sin(x)) folds the angle into straight ramps between -pi/2 and pi/2, and 2/pi scales
        // them to -1 to 1.
        return static_cast<float>(2.0 / std::numbers::pi * std::asin(std::sin(x)));
    case Wave::Square: // a few odd harmonics: no harsh aliasing at this rate
        // At phase 0.25 the terms are 1 - 1/3 + 1/5, about 0.87, so the top is rippled rather than
        // flat.
        return static_cast<float>(std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5);
    case Wave::Saw:
        // The first four harmonics with alternating signs. The sum goes past 1: at phase 0.4 it is
        // about 1.53.
        return static_cast<float>(std::sin(x) - std::sin(2 * x) / 2 + std::sin(3 * x) / 3 -
                                  std::sin(4 * x) / 4);
    }
    return 0;
}

// A note: a frequency gliding from `from` to `to`, a linear attack, an exponential decay (per second) and
// a short release to zero at its end, so it never clicks.
struct Note {
    // Recipes fill this struct by position, so reordering the fields would silently change sounds.
    // Both frequencies must be above zero, since Synth takes the ratio of `to` to `from`.
    double from = 440;
    double to = 440;
    double seconds = 0.2;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    // Higher dies away faster: at 8 the level is down to about 0.37 an eighth of a second after
    // the attack ends.
    double decay = 8;
    float gain = 1;
    double vibrato = 0; // depth as a fraction of the frequency, at 6 Hz
};

// Gives the level at `t` seconds into a sound, from 0 to 1. Synth and Hiss call it for each frame.
float Envelope(double t, double seconds, double attack, double decay) {
    // Short sounds get a shorter release so it cannot take up more than a quarter of them: 0.02 s
    // releases over 0.005 s, while anything from 0.032 s up uses the full 0.008 s.
    const double release = std::min(0.008, seconds / 4);
    // The decay is counted from the end of the attack, where both branches meet at 1, so there is
    // no jump. An attack of 0 skips the division, as `t` is never below it.
    double level = t < attack ? t / attack : std::exp(-decay * (t - attack));
    if (t > seconds - release) {
        // Multiplies the decayed level instead of replacing it, so the fade starts from wherever
        // the decay has got to. The clamp holds the level at zero if `t` is past the end.
        level *= std::max(0.0, (seconds - t) / release);
    }
    return static_cast<float>(level);
}

// Works out one frame at a time, adding up the phase as the pitch moves. Computing it as frequency
// times time instead would bend the pitch wrongly during glides and vibrato.
Samples Synth(const Note& note) {
    Samples out(FramesOf(note.seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double k = t / note.seconds;
        // The glide is even in pitch rather than in hertz: 420 to 900 passes about 615 halfway,
        // not 660.
        double frequency = note.from * std::pow(note.to / note.from, k);
        frequency *= 1 + note.vibrato * std::sin(2 * std::numbers::pi * 6 * t);
        out[i] = note.gain * WaveAt(note.wave, phase) * Envelope(t, note.seconds, note.attack, note.decay);
        // Advanced after the sample is taken, so a note starts at phase 0, where all the waves are
        // zero.
        phase += frequency / Rate;
        // Keeps only the fraction of a cycle, so precision does not fall off over long notes.
        phase -= std::floor(phase);
    }
    return out;
}

// Noise through a one-pole low-pass whose cut-off glides from `from` to `to` (0 to 1, 1 passes all).
Samples Hiss(double seconds, double attack, double decay, double from, double to, std::uint32_t seed,
             float gain) {
    Samples out(FramesOf(seconds));
    Noise noise(seed);
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // The share of the new noise value let in at each frame. At 1 `low` follows the noise
        // exactly; at 0.05 it moves a twentieth of the way, leaving mostly low rumble.
        const auto a = static_cast<float>(from + (to - from) * t / seconds);
        low += a * (noise.Next() - low);
        out[i] = gain * low * Envelope(t, seconds, attack, decay);
    }
    return out;
}

// Mixes `source` into `target` from `at` seconds on, growing the target; with `wrap`, what runs past the
// target's end comes in again at its start (a seamless loop).
void Add(Samples& target, const Samples& source, double at, bool wrap = false) {
    // With `wrap` the target must already have its final, non-zero length, because the index below
    // is taken modulo its size.
    const std::size_t start = FramesOf(at);
    if (!wrap && target.size() < start + source.size()) {
        target.resize(start + source.size(), 0.0f);
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Without `wrap` the target was grown to fit, so the modulo changes nothing. With it, a
        // 20-frame source starting at frame 90 of 100 puts its last 10 frames on frames 0 to 9.
        // Samples are summed, so overlaps may pass 1 here.
        target[(start + i) % target.size()] += source[i];
    }
}

// Parts may overlap and come in any order, since each is added at its own start time and the
// buffer grows as needed. No parts gives an empty clip.
Samples Sequence(const std::vector<std::pair<double, Samples>>& parts) {
    Samples out;
    for (const auto& [at, part] : parts) {
        Add(out, part, at);
    }
    return out;
}

// Scales the clip so its loudest sample is `peak`.
Samples Normalised(Samples samples, float peak) {
    float loudest = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // A silent or empty clip is returned as it is, which avoids dividing by zero. Quiet clips are
    // raised as well as loud ones lowered: a loudest sample of 1.6 with a peak of 0.8 halves
    // everything, one of 0.4 doubles it.
    if (loudest > 0) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
    return samples;
}

double Midi(int note) {
    // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 and 57 gives 220. The 12.0
    // matters: whole-number division would flatten the notes in between.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Starts a note every `step` seconds, each lasting `length`. A length above the step lets notes
// ring over each other: four notes at 0.11 and 0.3 last 0.63 s in all.
Samples Arpeggio(const std::vector<int>& notes, double step, double length, Wave wave, double decay) {
    std::vector<std::pair<double, Samples>> parts;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        parts.push_back({step * static_cast<double>(i),
                         Synth({Midi(notes[i]), Midi(notes[i]), length, wave, 0.004, decay, 1.0f})});
    }
    return Sequence(parts);
}

// A sine falling an octave to `pitch` gives the body, and a burst of darkening noise over the
// first 60% gives the impact.
Samples Thud(double seconds, double pitch, std::uint32_t seed) {
    return Sequence({{0, Synth({pitch * 2, pitch, seconds, Wave::Sine, 0.002, 12, 1.0f})},
                     {0, Hiss(seconds * 0.6, 0.001, 25, 0.5, 0.05, seed, 0.6f)}});
}

Samples Whoosh(double seconds, double from, double to, std::uint32_t seed) {
    Samples out = Hiss(seconds, seconds * 0.45, 2, from, to, seed, 1.0f);
    // Swells and fades: the envelope peaks in the middle.
    for (std::size_t i = 0; i < out.size(); ++i) {
        // This half sine multiplies the envelope Hiss has already applied, whose slow attack takes
        // 45% of the length, so the start and end are both soft.
        out[i] *= static_cast<float>(std::sin(std::numbers::pi * static_cast<double>(i) / out.size()));
    }
    return out;
}

// `glide` multiplies the pitch from one click to the next: 1800 with 0.92 goes 1800, 1656, about
// 1524, while a value above 1 climbs.
Samples Clicks(int count, double step, double pitch, double glide, std::uint32_t seed) {
    std::vector<std::pair<double, Samples>> parts;
    for (int i = 0; i < count; ++i) {
        const double f = pitch * std::pow(glide, i);
        // Adding `i` to the seed gives each click different noise. A call therefore uses `count`
        // seeds in a row, worth remembering when picking seeds for other recipes.
        parts.push_back({step * i, Sequence({{0, Synth({f, f * 0.8, 0.03, Wave::Square, 0.001, 60, 0.6f})},
                                             {0, Hiss(0.02, 0.001, 80, 0.9, 0.9, seed + i, 0.5f)}})});
    }
    return Sequence(parts);
}

// A loop of `bars` bars of four beats at `bpm`: pads on each bar's chord, a bass on the beats, an
// arpeggio on the eighths and, when asked, a hi-hat on the off-beats. Tails wrap round to the start.
Samples MusicLoop(const std::vector<std::vector<int>>& chords, double bpm, bool drums, Wave lead,
                  std::uint32_t seed) {
    // Beats are in seconds: 240 bpm gives 0.25 s a beat and 1 s a bar, so four chords make a 4 s
    // loop.
    const double beat = 60.0 / bpm;
    const double bar = 4 * beat;
    // Sized to the full loop before anything is mixed, since each Add below wraps and relies on
    // this length.
    Samples out(FramesOf(bar * static_cast<double>(chords.size())), 0.0f);
    for (std::size_t c = 0; c < chords.size(); ++c) {
        const double start = bar * static_cast<double>(c);
        // A chord needs at least one note: the bass reads the first and the arpeggio takes a
        // modulo by the count.
        const auto& chord = chords[c];
        for (int note : chord) {
            // Pads last a tenth longer than the bar, so each one overlaps the next chord, and the
            // last bar's pad runs over into the first.
            Add(out, Synth({Midi(note), Midi(note), bar * 1.1, Wave::Triangle, 0.25, 0.6, 0.16f, 0.003}),
                start, true);
        }
        for (int b = 0; b < 4; ++b) {
            // The bass plays the chord's first note an octave down, so the order of notes in a
            // chord matters.
            const double f = Midi(chord.front() - 12);
            Add(out, Synth({f, f, beat * 0.9, Wave::Triangle, 0.005, 5, 0.5f}), start + beat * b, true);
            if (drums) {
                // The seed counts beats through the whole loop, so no two hi-hats share noise.
                // Half a beat is added to land between the beats.
                Add(out,
                    Hiss(0.05, 0.001, 60, 0.95, 0.95, seed + static_cast<std::uint32_t>(c * 4 + b), 0.25f),
                    start + beat * b + beat / 2, true);
                // The kick falls on the first and third beats. Its seed depends on the beat alone,
                // so it sounds the same in every bar.
                if (b % 2 == 0) {
                    Add(out, Thud(0.15, 55, seed + 100 + static_cast<std::uint32_t>(b)), start + beat * b,
                        true);
                }
            }
        }
        // Indexes into the chord, not pitches. For {57, 60, 64}, raised an octave below, it plays
        // 69, 72, 76, 72, 76, 72, 69, 76. The modulo lets chords of fewer than three notes work;
        // notes past the third are heard only in the pad.
        const int pattern[8] = {0, 1, 2, 1, 2, 1, 0, 2};
        for (int e = 0; e < 8; ++e) {
            const int note = chord[static_cast<std::size_t>(pattern[e]) % chord.size()] + 12;
            // At 0.45 of a beat each note ends before the next one, half a beat later.
            Add(out, Synth({Midi(note), Midi(note), beat * 0.45, lead, 0.004, 7, 0.28f}),
                start + beat / 2 * e, true);
        }
    }
    return out;
}

struct Recipe {
    // Must match a group name that main writes to the mixer file. Recipes set these fields with
    // designated initialisers, which have to follow the declaration order.
    std::string group = "SFX";
    float volume = 0.9f;
    float fadeOut = 0.0f;
    bool loop = false;
    float crossfade = 0.0f;
    // More than one entry gives the event several clips, saved as numbered files.
    std::vector<std::function<Samples()>> clips;
};

// Keys must equal the sound id names exactly. An id with no recipe stops the tool, while a recipe
// with no matching id is never written. The lambdas capture nothing, so they can be called after
// this function has returned.
std::map<std::string, Recipe> Recipes() {
    using W = Wave;
    std::map<std::string, Recipe> r;
    r["SFX_ButtonPress"] = {.volume = 0.8f, .clips = {[] {
                                                return Synth({1400, 1100, 0.05, W::Sine, 0.001, 60, 1});
                                            }}};
    r["SFX_PopupOpen"] = {.volume = 0.7f, .clips = {[] {
                                              return Synth({420, 900, 0.14, W::Triangle, 0.01, 10, 1});
                                          }}};
    r["SFX_Coin"] = {.clips = {[] {
                         // The second note starts at 0.07 s, before the first ends at 0.08 s, so
                         // there is no gap between them.
                         return Sequence(
                             {{0, Synth({Midi(83), Midi(83), 0.08, W::Square, 0.002, 20, 0.7f})},
                              {0.07, Synth({Midi(88), Midi(88), 0.3, W::Square, 0.002, 9, 0.7f})}});
                     }}};
    r["SFX_Ticket"] = {.clips = {[] {
                           return Sequence(
                               {{0, Hiss(0.12, 0.005, 20, 0.6, 0.2, 11, 0.8f)},
                                {0.03, Synth({Midi(79), Midi(84), 0.15, W::Sine, 0.005, 12, 0.6f})}});
                       }}};
    r["SFX_WinCelebration"] = {
        .fadeOut = 0.2f,
        .clips = {[] {
            // Four notes 0.11 s apart lead straight into the held note at 0.44 s, which falls
            // where a fifth would. Changing the step means moving that start time too.
            return Sequence({{0, Arpeggio({72, 76, 79, 84}, 0.11, 0.3, W::Square, 6)},
                             {0.44, Synth({Midi(88), Midi(88), 0.8, W::Triangle, 0.01, 3, 0.8f, 0.01})},
                             {0.2, Hiss(0.7, 0.05, 4, 0.95, 0.6, 12, 0.2f)}});
        }}};
    r["SFX_Unscrew"] = {.clips = {[] { return Clicks(6, 0.035, 1800, 0.92, 20); }}};
    r["SFX_ScrewIn"] = {.clips = {[] { return Clicks(6, 0.035, 1200, 1.08, 30); }}};
    r["SFX_TimeRunningOut"] = {
        .fadeOut = 0.1f, .clips = {[] {
                             return Sequence({{0, Synth({880, 880, 0.12, W::Square, 0.002, 10, 0.7f})},
                                              {0.3, Synth({880, 880, 0.12, W::Square, 0.002, 10, 0.7f})}});
                         }}};
    r["SFX_DifficultySpike"] = {
        .fadeOut = 0.2f, .clips = {[] {
                             // The two saws stay in a ratio of 3 to 2 at both ends, 165 to 110 and
                             // 147 to 98, so they slide down together as a fifth.
                             return Sequence({{0, Synth({110, 98, 0.7, W::Saw, 0.02, 2.5, 0.8f, 0.01})},
                                              {0, Synth({165, 147, 0.7, W::Saw, 0.02, 2.5, 0.5f, 0.01})}});
                         }}};
    r["SFX_BlockFall"] = {.clips = {[] { return Thud(0.35, 70, 40); }}};
    r["SFX_Booster_Hammer"] = {
        .clips = {[] {
            return Sequence(
                {{0, Thud(0.3, 90, 50)}, {0, Synth({2600, 2000, 0.05, W::Square, 0.001, 50, 0.4f})}});
        }}};
    r["SFX_Booster_LightningCharge"] = {
        .fadeOut = 0.1f, .clips = {[] {
                             // The long attacks, 0.3 and 0.4 s out of 0.6, make both layers build
                             // up while the pitch climbs and the noise brightens.
                             return Sequence({{0, Synth({200, 1600, 0.6, W::Saw, 0.3, 0.5, 0.5f, 0.02})},
                                              {0, Hiss(0.6, 0.4, 0.5, 0.1, 0.9, 60, 0.4f)}});
                         }}};
    r["SFX_Booster_LightningStrike"] = {
        .fadeOut = 0.1f,
        .clips = {[] {
            return Sequence({{0, Hiss(0.45, 0.001, 7, 1.0, 0.3, 70, 1.0f)}, {0, Thud(0.4, 60, 71)}});
        }}};
    r["SFX_Booster_RemoveScrew"] = {.clips = {[] {
                                        return Sequence(
                                            {{0, Synth({1500, 300, 0.25, W::Sine, 0.002, 6, 0.9f})},
                                             {0, Clicks(3, 0.03, 1500, 0.8, 80)}});
                                    }}};
    r["SFX_Booster_TimeAdded"] = {.clips = {[] { return Arpeggio({81, 88}, 0.1, 0.35, W::Sine, 7); }}};
    r["Music_Game"] = {.group = "Music",
                       .volume = 0.6f,
                       .fadeOut = 1.0f,
                       .loop = true,
                       .crossfade = 1.5f,
                       .clips = {[] {
                           // Four bars at 240 bpm, so 4 s of audio.
                           return MusicLoop({{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, 240,
                                            true, W::Square, 90);
                       }}};
    r["Music_Lobby"] = {.group = "Music",
                        .volume = 0.6f,
                        .fadeOut = 1.0f,
                        .loop = true,
                        .crossfade = 1.5f,
                        .clips = {[] {
                            return MusicLoop({{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 240,
                                             false, W::Sine, 95);
                        }}};
    r["Transition_Complete_SE"] = {.fadeOut = 0.2f,
                                   .clips = {[] {
                                       return Arpeggio({79, 84, 88, 91}, 0.09, 0.5, W::Sine, 4);
                                   }}};
    r["Transition_Music_SE"] = {.group = "Music",
                                .volume = 0.7f,
                                .fadeOut = 0.3f,
                                .clips = {[] {
                                    return Arpeggio({67, 72, 76, 79, 84}, 0.14, 0.5, W::Triangle, 3);
                                }}};
    r["Transition_Notebook_SE"] = {.clips = {[] {
                                       return Sequence({{0, Hiss(0.18, 0.02, 12, 0.4, 0.8, 100, 0.9f)},
                                                        {0.12, Hiss(0.1, 0.005, 25, 0.7, 0.3, 101, 0.6f)}});
                                   }}};
    r["Transition_Plane_SE"] = {.fadeOut = 0.3f,
                                .clips = {[] {
                                    return Sequence({{0, Synth({90, 120, 1.2, W::Saw, 0.4, 0.8, 0.6f, 0.05})},
                                                     {0, Whoosh(1.2, 0.05, 0.4, 110)}});
                                }}};
    r["Transition_Stamp_SE"] = {.clips = {[] { return Thud(0.25, 120, 120); }}};
    r["Transition_Whoosh_SE"] = {.clips = {[] { return Whoosh(0.5, 0.1, 0.8, 130); }}};
    r["SFX_League_Joining"] = {.clips = {[] {
                                   return Arpeggio({64, 67, 71, 76}, 0.08, 0.25, W::Triangle, 7);
                               }}};
    r["SFX_League_Multiplier_Hit"] = {
        .clips = {[] {
            return Sequence(
                {{0, Thud(0.3, 80, 140)}, {0.02, Synth({Midi(91), Midi(91), 0.4, W::Sine, 0.002, 6, 0.7f})}});
        }}};
    r["SFX_Leaderboard_Swoosh"] = {.clips = {[] { return Whoosh(0.35, 0.2, 0.9, 150); }}};
    r["SFX_Slot_Change"] = {.volume = 0.7f,
                            .clips = {[] {
                                return Synth({Midi(76), Midi(79), 0.07, W::Sine, 0.002, 25, 1});
                            }}};
    r["SFX_Slot_Updated"] = {.volume = 0.7f, .clips = {[] {
                                                 return Arpeggio({79, 84}, 0.06, 0.08, W::Sine, 25);
                                             }}};
    r["SFX_League_Show"] = {
        .fadeOut = 0.2f,
        .clips = {[] {
            // As in the win sound, the held note at 0.3 s follows three arpeggio steps of 0.1 s.
            return Sequence({{0, Arpeggio({60, 64, 67}, 0.1, 0.25, W::Square, 6)},
                             {0.3, Synth({Midi(72), Midi(72), 0.7, W::Square, 0.01, 2.5, 0.8f, 0.01})}});
        }}};
    r["SFX_League_Confetti"] = {
        .clips = {[] {
            std::vector<std::pair<double, Samples>> sparkles;
            Noise pick(160);
            for (int i = 0; i < 10; ++i) {
                // Next() + 1 runs from 0 to nearly 2, so pitches fall between 2000 and about 5000
                // Hz. The fixed seed picks the same ten on each run.
                const double f = 2000 + 1500 * (pick.Next() + 1);
                sparkles.push_back({0.05 * i, Synth({f, f, 0.08, W::Sine, 0.001, 30, 0.5f})});
            }
            sparkles.push_back({0, Hiss(0.15, 0.001, 20, 0.9, 0.4, 161, 0.6f)});
            return Sequence(sparkles);
        }}};
    r["SFX_BonusWheel_Appear"] = {.clips = {[] {
                                      return Synth({300, 1200, 0.35, W::Triangle, 0.05, 3, 1});
                                  }}};
    r["SFX_BonusWheel_Celebrate"] = {
        .fadeOut = 0.2f, .clips = {[] {
                             return Sequence({{0, Arpeggio({72, 76, 79, 84, 88}, 0.08, 0.3, W::Square, 5)},
                                              {0.4, Hiss(0.6, 0.05, 4, 0.95, 0.5, 170, 0.25f)}});
                         }}};
    r["SFX_BonusWheel_Spin"] = {
        .fadeOut = 0.2f, .clips = {[] {
                             std::vector<std::pair<double, Samples>> ticks;
                             double t = 0;
                             for (int i = 0; i < 24; ++i) {
                                 ticks.push_back({t, Synth({2400, 2000, 0.02, W::Square, 0.001, 90, 0.6f})});
                                 // Gaps grow by 4 ms a tick, from 0.03 s to 0.118 s before the
                                 // last one, which starts at about 1.7 s.
                                 t += 0.03 + 0.004 * i; // slowing down
                             }
                             return Sequence(ticks);
                         }}};
    // Two variants two semitones apart, saved with the suffixes _1 and _2.
    r["SFX_Pachinko_Plink"] = {.volume = 0.8f,
                               .clips = {
                                   [] {
                                       return Synth({Midi(96), Midi(96), 0.09, W::Sine, 0.001, 35, 1});
                                   },
                                   [] {
                                       return Synth({Midi(98), Midi(98), 0.09, W::Sine, 0.001, 35, 1});
                                   },
                               }};
    r["SFX_Pachinko_Win"] = {.fadeOut = 0.2f,
                             .clips = {[] {
                                 return Arpeggio({76, 79, 84, 88, 91}, 0.07, 0.35, W::Triangle, 5);
                             }}};
    return r;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode stops platforms that translate line ends from altering WAV data or making the
    // JSON differ between systems.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened also ends up here, as writing to it leaves the stream
    // failed. The exception reaches main, which prints it and returns 1.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

JsonValue Number(float value) {
    return JsonValue::FromFloat(value);
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : ZIB_AUDIO_DIR;
    const auto recipes = Recipes();
    std::size_t bytes = 0;
    try {
        // The id list drives the output, so an id added there needs a recipe before the tool will
        // finish. Files written before a failure stay on disk.
        for (const auto name : VIDazedize::Settings::Audio::AudioTypeIdNames) {
            if (name == "Null") {
                continue;
            }
            const auto found = recipes.find(std::string(name));
            if (found == recipes.end()) {
                std::fprintf(stderr, "no recipe for %s\n", std::string(name).c_str());
                return 1;
            }
            const Recipe& recipe = found->second;
            JsonValue clips = JsonValue::MakeArray();
            for (std::size_t i = 0; i < recipe.clips.size(); ++i) {
                // A lone clip keeps the plain id as its name; with several, numbering starts at 1.
                const std::string file =
                    std::string(name) + (recipe.clips.size() > 1 ? "_" + std::to_string(i + 1) : "") + ".wav";
                // The clip is synthesised here, then scaled to a peak of 0.8, which keeps summed
                // layers inside the 16-bit range. The final 1 is the channel count.
                const std::string wav = Platform::EncodeWav16(Normalised(recipe.clips[i](), 0.8f), Rate, 1);
                WriteFile(root / "Clips" / file, wav);
                bytes += wav.size();
                clips.Add(JsonValue(file));
            }
            JsonValue event = JsonValue::MakeObject();
            event.Append("name", JsonValue(std::string(name)));
            event.Append("group", JsonValue(recipe.group));
            event.Append("clips", std::move(clips));
            event.Append("loop", JsonValue(recipe.loop));
            event.Append("volume", Number(recipe.volume));
            event.Append("fadeOut", Number(recipe.fadeOut));
            // The key is left out when there is no crossfade, unlike fadeOut, which is written
            // even at 0.
            if (recipe.crossfade > 0) {
                event.Append("crossfade", Number(recipe.crossfade));
            }
            WriteFile(root / "Events" / (std::string(name) + ".json"),
                      event.Dump(Platform::Formatting::Indented) + "\n");
        }
        JsonValue groups = JsonValue::MakeArray();
        // These names are the ones recipes use in `group`; a new group there needs a pair here as
        // well.
        for (const auto& [group, parameter] :
             {std::pair{"Music", "MusicVolume"}, std::pair{"SFX", "SFXVolume"}}) {
            JsonValue entry = JsonValue::MakeObject();
            entry.Append("name", JsonValue(group));
            entry.Append("exposed", JsonValue(parameter));
            entry.Append("volume", Number(0.0f));
            groups.Add(std::move(entry));
        }
        JsonValue mixer = JsonValue::MakeObject();
        mixer.Append("name", JsonValue("TalvirAudioMixer"));
        mixer.Append("groups", std::move(groups));
        WriteFile(root / "TalvirAudioMixer.json", mixer.Dump(Platform::Formatting::Indented) + "\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("wrote the sounds under %s (%zu bytes of clips)\n", root.string().c_str(), bytes);
    return 0;
}
