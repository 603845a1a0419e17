#include "frontend/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/audio/AudioSource.h"

namespace frontend {
namespace {

constexpr double kTau = 6.283185307179586;

/// A mono signal of `seconds` from f(t), written to both channels with a small stereo spread.
SoundClip render(double seconds, const std::function<double(double)>& f, bool loopable = false) {
    SoundClip clip;
    clip.loopable = loopable;
    const auto frames = static_cast<std::size_t>(seconds * kSampleRate);
    clip.samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        double v = std::clamp(f(static_cast<double>(i) / kSampleRate), -1.0, 1.0);
        auto s = static_cast<std::int16_t>(v * 30000);
        clip.samples[2 * i] = s;
        clip.samples[2 * i + 1] = s;
    }
    return clip;
}

double square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1 : -1; }
double saw(double phase) { return 2 * std::fmod(phase, 1.0) - 1; }
double triangle(double phase) { return 1 - 4 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5); }
/// Deterministic noise in -1..1 from a sample index.
double noise(std::uint32_t n) {
    n = (n << 13) ^ n;
    return 1.0 - static_cast<double>((n * (n * n * 15731u + 789221u) + 1376312589u) & 0x7fffffffu) / 1073741824.0;
}
double noiseAt(double t) { return noise(static_cast<std::uint32_t>(t * kSampleRate)); }
/// Frequency of a MIDI note (Hz), from a table: synthesis asks for it at every sample.
double midi(int note) {
    static const auto table = [] {
        std::array<double, 128> t{};
        for (int n = 0; n < 128; ++n) t[static_cast<size_t>(n)] = 440.0 * std::pow(2.0, (n - 69) / 12.0);
        return t;
    }();
    return table[static_cast<size_t>(std::clamp(note, 0, 127))];
}
/// An envelope with a short attack and an exponential decay.
double pluck(double t, double decay) { return t < 0 ? 0 : std::min(1.0, t * 400) * std::exp(-t / decay); }

SoundClip engine() {
    // One second of firing pulses, two a turn at kEngineClipRpm (100 Hz, exactly 100 cycles, so it loops):
    // the pitch follows rpm.
    const double f = engine::AudioSource::kEngineClipRpm / 30.0;
    return render(
        1.0,
        [f](double t) {
            double p = f * t;
            double body = 0.55 * saw(p) + 0.3 * std::sin(kTau * p * 2) + 0.15 * square(p * 0.5);
            double rumble = 0.12 * noiseAt(std::fmod(t, 1.0 / f));
            return 0.55 * (body + rumble);
        },
        true);
}

SoundClip notes(const std::vector<int>& melody, double step, double decay, double (*wave)(double)) {
    return render(step * static_cast<double>(melody.size()) + decay * 3, [=](double t) {
        double v = 0;
        for (std::size_t i = 0; i < melody.size(); ++i) {
            double local = t - step * static_cast<double>(i);
            if (local >= 0) v += 0.4 * wave(midi(melody[i]) * local) * pluck(local, decay);
        }
        return v;
    });
}

SoundClip alarm() {
    // Two tones, half a second each: loops as a siren.
    return render(
        1.0, [](double t) { return 0.45 * square((t < 0.5 ? 880 : 660) * t); }, true);
}

SoundClip splash() {
    return render(1.2, [low = 0.0](double t) mutable {
        low += (noiseAt(t) - low) * (0.08 + 0.3 * std::exp(-t * 6));
        return 0.9 * low * std::min(1.0, t * 60) * std::exp(-t * 3.2);
    });
}

SoundClip skid() {
    // A tyre's squeal: a screech near 1 kHz that wavers, over hiss. Every component repeats within the
    // second, so the loop has no seam.
    return render(
        1.0,
        [hiss = 0.0](double t) mutable {
            const double phase =
                1050 * t - 90 / (kTau * 7) * std::cos(kTau * 7 * t) - 40 / (kTau * 13) * std::cos(kTau * 13 * t + 1);
            const double screech =
                0.45 * std::sin(kTau * phase) + 0.18 * std::sin(kTau * 2 * phase) + 0.08 * triangle(3 * phase);
            const double white = noiseAt(t);
            hiss += (white - hiss) * 0.35;
            const double flutter = 0.75 + 0.25 * std::sin(kTau * 23 * t);
            return 0.8 * flutter * (screech + 0.35 * (white - hiss));
        },
        true);
}

SoundClip thump() {
    // A body striking something: a low boom falling from 110 to 45 Hz, and the crunch of the first moment.
    return render(0.6, [boom = 0.0, crunch = 0.0](double t) mutable {
        boom += (110 - 65 * std::min(1.0, t / 0.25)) / kSampleRate;
        crunch += (noiseAt(t) - crunch) * 0.25;
        const double body = std::sin(kTau * boom) * std::min(1.0, t * 800) * std::exp(-t * 7);
        return 0.95 * body + 0.6 * crunch * std::exp(-t * 35);
    });
}

/// A looping tune: a bass line, a lead over chords and drums, `bars` bars of 4 beats.
SoundClip tune(double bpm, const std::vector<int>& roots, const std::vector<int>& lead, bool drive) {
    const double beat = 60.0 / bpm;
    const int bars = static_cast<int>(roots.size());
    const double length = beat * 4 * bars;
    return render(
        length,
        [=](double t) {
            const int bar = std::min(bars - 1, static_cast<int>(t / (beat * 4)));
            const double inBeat = std::fmod(t, beat);
            const double eighth = std::fmod(t, beat / 2);
            const int root = roots[static_cast<std::size_t>(bar)];
            double v =
                0.22 * (drive ? square(midi(root - 12) * t) : triangle(midi(root - 12) * t)) * pluck(eighth, 0.12);
            const double sixteenth = beat / 4;
            const auto step = static_cast<std::size_t>(t / (drive ? sixteenth * 2 : beat)) % lead.size();
            const double local = std::fmod(t, drive ? sixteenth * 2 : beat);
            if (lead[step] > 0) v += 0.16 * square(midi(lead[step] + root - 48) * t) * pluck(local, drive ? 0.1 : 0.25);
            v += 0.08 * triangle(midi(root + 4) * t) + 0.06 * triangle(midi(root + 7) * t);
            v += 0.5 * std::sin(kTau * (50 + 80 * std::exp(-inBeat * 30)) * inBeat) * std::exp(-inBeat * 12);
            if (drive) v += 0.12 * noiseAt(t) * std::exp(-eighth * 60);
            return v * 0.8;
        },
        true);
}

} // namespace

const std::vector<std::string>& soundNames() { return engine::audioClipNames(); }

bool synthesise(std::string_view name, SoundClip& out) {
    if (name == "engine") out = engine();
    else if (name == "click")
        out = render(0.05, [](double t) { return 0.6 * std::sin(kTau * 1500 * t) * std::exp(-t * 90); });
    else if (name == "coin") out = notes({83, 88}, 0.07, 0.12, square);
    else if (name == "checkpoint") out = notes({72, 76, 79, 84}, 0.08, 0.15, triangle);
    else if (name == "alarm") out = alarm();
    else if (name == "countdown")
        out = render(0.25, [](double t) { return 0.5 * square(880 * t) * std::exp(-t * 10); });
    else if (name == "splash") out = splash();
    else if (name == "menu_music") out = tune(96, {57, 53, 48, 55}, {12, 0, 16, 19, 17, 0, 16, 14}, false);
    else if (name == "drive_music") out = tune(140, {45, 48, 50, 43}, {12, 12, 15, 12, 17, 15, 12, 10}, true);
    else if (name == "skid") out = skid();
    else if (name == "thump") out = thump();
    else return false;
    return true;
}

} // namespace frontend
