#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// The names of every sound the game generates, which the front end synthesises: "engine", "click", "coin",
/// "checkpoint", "alarm", "countdown", "splash", "menu_music", "drive_music", "skid" (a tyre's squeal, looped)
/// and "thump" (a body's impact).
const std::vector<std::string>& audioClipNames();
/// Whether `name` is one of audioClipNames().
bool isAudioClip(std::string_view name);
/// "unknown clip 'NAME' (engine, click, ...)": the problem of a field that names no generated sound.
std::string unknownClip(const std::string& name);

/// A sound an object plays, as a model: the front end reads it every frame and mixes what it says.
/// `clip` names one of audioClipNames() (another is a scene's load error), or none for a source that only
/// fires one-shots.
///
/// Playing needs the source to be active and enabled; it stops when its object becomes inactive or it is
/// disabled, and with playOnAwake it starts again each time it becomes active. The global volume and
/// pause (World::audio()) apply on top. Audio runs in real time: slow motion does not slow it.
class AudioSource : public Component {
public:
    enum class State { Stopped, Playing, Paused };

    /// A short sound fired over whatever the source plays (a click, a coin), at its own volume.
    struct OneShot {
        std::uint64_t serial; ///< ascends across all one-shots of this source
        std::string clip;
        float volume; ///< 0..1, already multiplied by the source's volume
    };

    std::string clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return m_volume; }
    /// Clamped to 0..1.
    void setVolume(float volume);
    float pitch() const { return m_pitch; }
    /// Playback rate (1 normal); clamped to 0..3.
    void setPitch(float pitch);
    /// A second factor on the playback rate, for the code that owns the sound rather than for scenes (a
    /// car's engine note follows its rpm); clamped to 0..3. The front end plays at pitch() × pitchScale().
    float pitchScale() const { return m_pitchScale; }
    void setPitchScale(float scale);
    /// The engine speed (rpm) at which the generated "engine" clip sounds at its own pitch: mid-range, so
    /// that idle (about 900) and the rev limit (about 7000) both lie within the pitch scale's 0..3.
    static constexpr float kEngineClipRpm = 3000;

    /// Starts the clip from its beginning (again, if it was playing). Ignored, with a debug line, while the
    /// source is inactive or disabled, or has no clip.
    void play();
    void stop();
    /// Holds the clip where it is; unPause() goes on from there, play() starts over.
    void pause();
    void unPause();
    bool isPlaying() const { return m_state == State::Playing; }
    State state() const { return m_state; }

    /// Counts play() calls that started the clip: a change tells the front end to start it from the beginning.
    std::uint64_t playCount() const { return m_playCount; }
    /// Real seconds (World::time().unscaledTime()) when the clip last started.
    double startTime() const { return m_startTime; }
    /// The front end reports that the non-looping clip started by play number `playCount` reached its end.
    void notifyEnded(std::uint64_t playCount);

    /// Fires clip `name` once at volumeScale × volume (ignored while inactive or disabled).
    void playOneShot(const std::string& name, float volumeScale = 1);
    /// The most recent one-shots (at most kOneShotMemory); the front end plays those past the last serial
    /// it saw.
    const std::deque<OneShot>& oneShots() const { return m_oneShots; }
    static constexpr std::size_t kOneShotMemory = 16;

    std::vector<FieldProblem> validate() const;
    static void reflect(TypeBuilder<AudioSource>& t);

protected:
    void onEnable() override;
    void onDisable() override { stop(); }

private:
    void playOneShotNamed(std::string name) { playOneShot(name); }
    bool canPlay(const std::string& what) const;

    float m_volume = 1;
    float m_pitch = 1;
    float m_pitchScale = 1;
    State m_state = State::Stopped;
    std::uint64_t m_playCount = 0;
    double m_startTime = 0;
    std::uint64_t m_nextOneShot = 1;
    std::deque<OneShot> m_oneShots;
};

} // namespace engine
