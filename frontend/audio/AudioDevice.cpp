/*
 * Opens SDL_mixer, keeps synthesised clips as mixer chunks and plays them in two ways. playOnce()
 * hands a clip's chunk straight to a channel. playStream() loops a silent carrier chunk instead,
 * and streamEffect, run by the mixer on the audio thread, writes the resampled clip over that
 * silence. open() has to succeed first; until then the playing calls return -1 and the controls do
 * nothing.
 */
#include "frontend/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace frontend {
namespace {

// One-shots and streams share these channels; when all are busy, a new sound gets -1 and is not
// heard.
constexpr int kChannels = 48;

/// Writes the stream's clip, resampled at its rate, over the channel's (silent) samples.
void streamEffect(int, void* buffer, int bytes, void* data) {
    auto& s = *static_cast<Stream*>(data);
    auto* out = static_cast<std::int16_t*>(buffer);
    // A frame is two 16-bit samples, 4 bytes, so a 4096-byte buffer holds 1024 frames.
    const int frames = bytes / 4;
    const SoundClip& clip = *s.clip;
    const double length = static_cast<double>(clip.frames());
    // A negative rate counts as 0, which holds the position still; it must not run below frame 0,
    // since it becomes an index.
    const double rate = std::max(0.0f, s.rate.load(std::memory_order_relaxed));
    for (int i = 0; i < frames; ++i) {
        if (s.position >= length) {
            // A clip under two frames ends even when looping. This also keeps an empty clip away
            // from the fmod by zero and the sample reads below.
            if (!s.loop || length < 2) {
                s.finished.store(true, std::memory_order_relaxed);
                // The position stays at the end, so later calls land here again and the channel
                // remains silent until it is halted.
                std::fill(out + 2 * i, out + 2 * frames, std::int16_t(0));
                return;
            }
            // The fraction is kept across the seam: with 100 frames, position 100.5 becomes 0.5.
            s.position = std::fmod(s.position, length);
        }
        auto a = static_cast<std::size_t>(s.position);
        // Blends two neighbouring frames: position 10.25 gives 75% of frame 10 and 25% of frame
        // 11. The last frame blends into frame 0 in a loop, otherwise into itself, so nothing is
        // read past the end.
        std::size_t b = a + 1 < clip.frames() ? a + 1 : (s.loop ? 0 : a);
        const float f = static_cast<float>(s.position - static_cast<double>(a));
        for (int c = 0; c < 2; ++c)
            out[2 * i + c] = static_cast<std::int16_t>(clip.samples[2 * a + c] * (1 - f) + clip.samples[2 * b + c] * f);
        s.position += rate;
    }
}

/// Whether a sound server or card is there to try. Without one, asking SDL's real drivers only gets ALSA
/// printing its own complaint before SDL gives up.
bool soundDeviceLikely() {
    // With an error code the checks do not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec) || std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    const std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec);
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Passing 0 for the allowed changes makes SDL convert to whatever the hardware uses, so
    // streamEffect can rely on 16-bit stereo at kSampleRate.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // Undoes the init above, so that another attempt starts the audio subsystem afresh and
        // reads SDL_AUDIODRIVER again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

} // namespace

AudioDevice::~AudioDevice() {
    if (!m_open) return;
    // Channels stop before their chunks are freed, and chunks go before the mixer closes. The
    // sample memory belongs to m_clips and m_silence, which outlive this body.
    Mix_HaltChannel(-1);
    for (auto& [name, loaded] : m_clips) Mix_FreeChunk(loaded->chunk);
    Mix_FreeChunk(m_carrier);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::open(bool mute) {
    if (mute) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    const bool chosen = std::getenv("SDL_AUDIODRIVER") != nullptr; // a driver named on purpose is tried as it is
    if (!chosen && !soundDeviceLikely()) {
        std::fprintf(stderr, "stuntfall: no sound device found; playing silently through SDL's dummy audio driver\n");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!openMixer()) {
        if (!mute)
            std::fprintf(stderr, "stuntfall: no sound device (%s); playing silently through SDL's dummy audio driver\n",
                         SDL_GetError());
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!openMixer()) return false;
    }
    Mix_AllocateChannels(kChannels);
    // 2048 stereo frames of silence. The mixer chunk points into this vector without copying it,
    // so it must not be resized while the device is open.
    m_silence.assign(2 * 2048, 0);
    m_carrier =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(m_silence.data()), static_cast<Uint32>(m_silence.size() * 2));
    m_open = m_carrier != nullptr;
    return m_open;
}

// Loaded sits behind a unique_ptr, so pointers to it and its clip stay valid as the map grows.
// Failed names are not cached as clips: they are tried again on each request, but reported once.
AudioDevice::Loaded* AudioDevice::load(const std::string& name) {
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second.get();
    auto loaded = std::make_unique<Loaded>();
    if (!synthesise(name, loaded->clip)) {
        if (!m_unknown[name]) std::fprintf(stderr, "stuntfall: no sound named '%s'\n", name.c_str());
        m_unknown[name] = true;
        return nullptr;
    }
    loaded->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded->clip.samples.data()),
                                      static_cast<Uint32>(loaded->clip.samples.size() * sizeof(std::int16_t)));
    return m_clips.emplace(name, std::move(loaded)).first->second.get();
}

const SoundClip* AudioDevice::clip(const std::string& name) {
    Loaded* l = m_open ? load(name) : nullptr;
    return l ? &l->clip : nullptr;
}

int AudioDevice::playOnce(const std::string& name, float volume) {
    Loaded* l = m_open ? load(name) : nullptr;
    if (!l || !l->chunk) return -1;
    int channel = Mix_PlayChannel(-1, l->chunk, 0);
    if (channel >= 0) setVolume(channel, volume);
    return channel;
}

int AudioDevice::playStream(Stream& stream, float volume) {
    if (!m_open || !stream.clip) return -1;
    // The -1 loop count repeats the carrier without end, so a finished stream keeps its channel
    // until halt().
    int channel = Mix_PlayChannel(-1, m_carrier, -1);
    if (channel < 0) return -1;
    setVolume(channel, volume);
    // From here the audio thread uses the stream, until the channel is halted.
    Mix_RegisterEffect(channel, streamEffect, nullptr, &stream);
    return channel;
}

void AudioDevice::halt(int channel) {
    if (m_open && channel >= 0) Mix_HaltChannel(channel); // also drops the channel's effects
}

void AudioDevice::setVolume(int channel, float volume) {
    // The volume is clamped, then scaled to the mixer's 0 to 128: 0.5 becomes 64.
    if (m_open && channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::pause(int channel, bool paused) {
    if (!m_open || channel < 0) return;
    if (paused) Mix_Pause(channel);
    else Mix_Resume(channel);
}

bool AudioDevice::playing(int channel) const { return m_open && channel >= 0 && Mix_Playing(channel) != 0; }

void AudioDevice::setMasterVolume(float volume) {
    if (m_open) Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void AudioDevice::pauseAll(bool paused) {
    if (!m_open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

} // namespace frontend
