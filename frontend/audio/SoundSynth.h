#pragma once
// The game's sounds, synthesised at start-up: nothing is loaded from files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

/// Interleaved stereo 16-bit samples at kSampleRate.
struct SoundClip {
    std::vector<std::int16_t> samples;
    bool loopable = false; ///< ends where it starts, for sources that loop
    std::size_t frames() const { return samples.size() / 2; }
};

constexpr int kSampleRate = 44100; ///< Hz

/// Names of every sound the game uses: engine::audioClipNames().
const std::vector<std::string>& soundNames();

/// Synthesises sound `name`, one of soundNames(); false for a name it does not know.
bool synthesise(std::string_view name, SoundClip& out);

} // namespace frontend
