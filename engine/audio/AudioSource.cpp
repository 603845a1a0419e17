/*
 * Keeps a sound source as plain state and counters; nothing here produces sound. Starting a clip
 * and firing a one-shot both pass canPlay first, and enabling the component may start the clip by
 * itself. The reflection set-up exposes the same methods to scenes and checks clip names against
 * the fixed list.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

const std::vector<std::string>& audioClipNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = {"engine",      "click",     "coin",   "checkpoint",
                                                   "alarm",       "countdown", "splash", "menu_music",
                                                   "drive_music", "skid",      "thump"};
    return names;
}

bool isAudioClip(std::string_view name) {
    const auto& names = audioClipNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string unknownClip(const std::string& name) {
    std::string known;
    for (const std::string& n : audioClipNames()) known += (known.empty() ? "" : ", ") + n;
    return "unknown clip '" + name + "' (" + known + ")";
}

std::vector<FieldProblem> AudioSource::validate() const {
    // An empty clip passes, since a source may exist just for one-shots.
    if (clip.empty() || isAudioClip(clip)) return {};
    return {{"clip", unknownClip(clip)}};
}

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.property("volume", &AudioSource::volume, &AudioSource::setVolume).range(0, 1);
    t.property("pitch", &AudioSource::pitch, &AudioSource::setPitch).range(0, 3);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.op("play", &AudioSource::play);
    t.op("stop", &AudioSource::stop);
    t.op("pause", &AudioSource::pause);
    t.op("unPause", &AudioSource::unPause);
    t.op("playOneShot", &AudioSource::playOneShotNamed);
    t.validate(&AudioSource::validate);
}

void AudioSource::setVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::setPitch(float pitch) { m_pitch = std::clamp(pitch, 0.0f, 3.0f); }

// The negated test also catches NaN, for which every comparison is false, and turns it into 0. A
// scale of 5 becomes 3.
void AudioSource::setPitchScale(float scale) { m_pitchScale = !(scale > 0) ? 0 : std::min(scale, 3.0f); }

bool AudioSource::canPlay(const std::string& what) const {
    // A detached source is refused before world() is used for the log.
    if (!attached()) return false;
    if (!isActiveAndEnabled()) {
        world().log().debug(describe() + ": cannot play '" + what + "' while inactive or disabled");
        return false;
    }
    if (what.empty()) {
        world().log().debug(describe() + ": play without a clip");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!canPlay(clip)) return;
    m_state = State::Playing;
    // Counted even when the clip is already playing; the state alone would not show a restart.
    ++m_playCount;
    m_startTime = world().time().unscaledTime();
}

void AudioSource::stop() { m_state = State::Stopped; }

void AudioSource::pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void AudioSource::unPause() {
    // A stopped source stays stopped, so this cannot start a clip.
    if (m_state == State::Paused && isActiveAndEnabled()) m_state = State::Playing;
}

void AudioSource::notifyEnded(std::uint64_t playCount) {
    // A late report is ignored: once play 4 has begun, the end of play 3 must not stop it.
    if (playCount == m_playCount && !loop) m_state = State::Stopped;
}

void AudioSource::playOneShot(const std::string& name, float volumeScale) {
    if (!canPlay(name)) return;
    // The volume is fixed at firing: scale 0.5 on a source at 0.6 stores 0.3, whatever setVolume
    // does later.
    m_oneShots.push_back({m_nextOneShot++, name, std::clamp(volumeScale * m_volume, 0.0f, 1.0f)});
    // The seventeenth one-shot pushes out the oldest; serials keep rising regardless.
    if (m_oneShots.size() > kOneShotMemory) m_oneShots.pop_front();
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) play();
}

} // namespace engine
