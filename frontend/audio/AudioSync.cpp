/*
 * Mirrors the scene's audio sources into mixer channels, once per update(). Each source found gets
 * a Voice, keyed by its address, which owns the stream being played; sync() compares the source's
 * state and play count with the voice to decide whether to start, stop or adjust it. One-shots are
 * kept apart in m_shots, so they play on after their source is gone. The device must outlive this
 * object, whose destructor halts what still plays.
 */
#include "frontend/audio/AudioSync.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace frontend {

float playbackRate(const engine::AudioSource& source) { return source.pitch() * source.pitchScale(); }

AudioSync::~AudioSync() { stopAll(); }

void AudioSync::stopAll() {
    for (auto& [source, voice] : m_voices) stop(voice);
    m_voices.clear();
    for (const Shot& s : m_shots) m_device.halt(s.channel);
    m_shots.clear();
}

void AudioSync::stop(Voice& voice) {
    m_device.halt(voice.channel); // the stream may be freed once the channel is halted
    voice.channel = -1;
    voice.stream.reset();
    voice.paused = false;
}

void AudioSync::start(engine::AudioSource& source, Voice& voice, float volume) {
    stop(voice);
    // Taken before the lookup, so a non-looping source with an unknown clip is not started again
    // on each update.
    voice.playCount = source.playCount();
    const SoundClip* clip = m_device.clip(source.clip);
    if (!clip) return;
    voice.stream = std::make_unique<Stream>();
    voice.stream->clip = clip;
    voice.stream->loop = source.loop;
    voice.stream->rate = playbackRate(source);
    voice.channel = m_device.playStream(*voice.stream, volume);
}

void AudioSync::sync(engine::AudioSource& source, Voice& voice, float master, bool pausedAll) {
    const float volume = source.volume() * master;
    using State = engine::AudioSource::State;
    if (source.state() == State::Stopped) {
        if (voice.channel >= 0) stop(voice);
        // Keeping up with the count while stopped means that old plays do not start a sound later.
        voice.playCount = source.playCount();
    } else if (source.playCount() != voice.playCount || voice.channel < 0) {
        // A new count restarts the clip. With the same count and no channel, only a loop is tried
        // again, for instance after all channels were busy; a non-looping clip may simply have
        // ended.
        if (source.playCount() != voice.playCount || source.loop) start(source, voice, volume);
    }
    if (voice.stream) {
        voice.stream->loop = source.loop;
        voice.stream->rate = playbackRate(source);
        // The audio thread raises this flag. stop() leaves playCount alone, so the source is told
        // which play ended.
        if (voice.stream->finished.load()) {
            stop(voice);
            source.notifyEnded(voice.playCount);
        }
    }
    if (voice.channel >= 0) {
        m_device.setVolume(voice.channel, volume);
        // start() leaves the voice unpaused, so one begun during a pause is paused here in the
        // same pass.
        const bool paused = pausedAll || source.state() == State::Paused;
        if (paused != voice.paused) m_device.pause(voice.channel, paused);
        voice.paused = paused;
    }
    for (const auto& shot : source.oneShots())
        if (shot.serial > voice.lastOneShot) {
            // Marked as handled before the pause check, so one-shots fired during a global pause
            // are dropped, not played late. With lastOneShot at 4 and serials 4, 5 and 6 listed, 5
            // and 6 play and 6 is remembered.
            voice.lastOneShot = shot.serial;
            if (pausedAll) continue;
            int channel = m_device.playOnce(shot.clip, shot.volume * master);
            if (channel >= 0) m_shots.push_back({channel, shot.volume});
        }
}

void AudioSync::update(engine::World& world) {
    const engine::AudioSettings& settings = world.audio();
    const float master = std::clamp(settings.volume, 0.0f, 1.0f);
    // Marks are cleared, set again for the sources found, and voices left unmarked are removed
    // below.
    for (auto& [source, voice] : m_voices) voice.seen = false;
    for (engine::Component* c : world.findComponents(typeid(engine::AudioSource), false)) {
        auto& source = static_cast<engine::AudioSource&>(*c);
        auto [it, added] = m_voices.try_emplace(&source);
        if (!added && it->second.token.expired()) {
            // A new source at a destroyed one's address: its voice is not this one's.
            stop(it->second);
            it->second = Voice{};
            added = true;
        }
        if (added) it->second.token = source.lifeToken();
        it->second.seen = true;
        sync(source, it->second, master, settings.paused);
    }
    // Sources that were destroyed (or a scene that was unloaded) leave their voices behind: stop them.
    for (auto it = m_voices.begin(); it != m_voices.end();) {
        if (!it->second.seen) {
            stop(it->second);
            it = m_voices.erase(it);
        } else {
            ++it;
        }
    }
    // A paused channel still counts as playing, so paused one-shots stay in the list and can be
    // resumed.
    m_shots.erase(
        std::remove_if(m_shots.begin(), m_shots.end(), [&](const Shot& s) { return !m_device.playing(s.channel); }),
        m_shots.end());
    for (const Shot& s : m_shots) {
        m_device.pause(s.channel, settings.paused);
        m_device.setVolume(s.channel, s.volume * master);
    }
    m_pausedAll = settings.paused;
}

} // namespace frontend
