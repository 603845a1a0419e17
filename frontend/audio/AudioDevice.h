#pragma once
// SDL2_mixer: the sound device, the synthesised clips as mixer chunks, and streamed voices whose pitch
// can change while they play (the engine note).
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "frontend/audio/SoundSynth.h"

struct Mix_Chunk;

namespace frontend {

/// A clip played through a channel effect that resamples it at a rate set from the main thread.
struct Stream {
    const SoundClip* clip = nullptr;
    std::atomic<float> rate{1};        ///< playback rate, 1 normal
    std::atomic<bool> finished{false}; ///< a non-looping stream reached its end
    bool loop = false;
    double position = 0; ///< frames; audio thread only
};

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the sound device; with no sound card (or muted) SDL's dummy driver, announced in one line on
    /// stderr unless muted. Returns false only when even that fails.
    bool open(bool mute);
    bool isOpen() const { return m_open; }

    /// The clip by name, synthesised on first use; nullptr (reported once) for an unknown name.
    const SoundClip* clip(const std::string& name);
    /// Fires a clip once; returns the channel or -1.
    int playOnce(const std::string& name, float volume);
    /// Starts a stream on a free channel; returns the channel or -1. The stream must outlive the channel:
    /// stop it with halt() before freeing it.
    int playStream(Stream& stream, float volume);
    void halt(int channel);
    void setVolume(int channel, float volume);
    void pause(int channel, bool paused);
    bool playing(int channel) const;
    void pauseAll(bool paused);
    /// The player's master volume, 0..1, over every voice's own.
    void setMasterVolume(float volume);

private:
    struct Loaded {
        SoundClip clip;
        Mix_Chunk* chunk = nullptr;
    };
    Loaded* load(const std::string& name);

    bool m_open = false;
    std::map<std::string, std::unique_ptr<Loaded>> m_clips;
    std::map<std::string, bool> m_unknown;
    Mix_Chunk* m_carrier = nullptr; ///< silence that keeps a stream's channel running
    std::vector<std::int16_t> m_silence;
};

} // namespace frontend
