#pragma once
// Plays what the scene's AudioSource models say, each frame: starts, stops, pauses and re-volumes their
// voices, fires their one-shots, reports clips that ended, and applies the global volume and pause.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/audio/AudioDevice.h"

namespace engine {
class AudioSource;
class World;
} // namespace engine

namespace frontend {

/// The rate a source's clip plays at: its pitch times its pitch scale.
float playbackRate(const engine::AudioSource& source);

class AudioSync {
public:
    explicit AudioSync(AudioDevice& device) : m_device(device) {}
    ~AudioSync();

    void update(engine::World& world);
    /// Stops every voice (before the world goes away).
    void stopAll();

private:
    struct Voice {
        int channel = -1;
        std::uint64_t playCount = 0;
        std::uint64_t lastOneShot = 0;
        std::unique_ptr<Stream> stream;
        bool paused = false;
        bool seen = false;
        std::weak_ptr<const void> token; ///< expires with the source
    };
    struct Shot {
        int channel;
        float volume;
    };

    void sync(engine::AudioSource& source, Voice& voice, float master, bool pausedAll);
    void start(engine::AudioSource& source, Voice& voice, float volume);
    void stop(Voice& voice);

    AudioDevice& m_device;
    std::unordered_map<const engine::AudioSource*, Voice> m_voices;
    std::vector<Shot> m_shots;
    bool m_pausedAll = false;
};

} // namespace frontend
