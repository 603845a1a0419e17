#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

/// Plays the AnimationClip components on its own object through a small state machine, in game time
/// (slowed by slow motion, frozen at time scale 0). Each state plays one clip; boolean parameters switch
/// states. Text forms, one entry per string:
///
///   states:       "STATE:CLIP" (plays the clip named CLIP) or "STATE" (plays nothing, holds the pose):
///                 ["Idle:idleClip", "Open:openClip"]. With no states, every clip is a state of its name.
///   transitions:  "FROM->TO when PARAMETER=true|false", FROM "*" for any state: ["*->Open when open=true"].
///                 Checked in order whenever a parameter is set and at the start of each frame; the first
///                 that matches switches state (to time 0). A transition never re-enters the current state.
///   defaultState: the state played on activation; empty: the first state.
///
/// Each activation (the object becoming active, or the animator enabled) restarts it: every parameter is
/// false again and the default state plays from time 0. Events of a clip fire once per pass: a looping clip
/// fires them again each loop. Problems in the text are written to the error log at creation as
/// "/Object/Path: Animator.states[1]: message"; the faulty entry is left out.
class Animator : public Component {
public:
    std::vector<std::string> states;
    std::vector<std::string> transitions;
    std::string defaultState;
    float speed = 1; ///< multiplies game time for this animator

    /// Sets a parameter and, while the animator runs, switches state at once if a transition matches.
    void setBool(std::string_view parameter, bool value);
    /// False for a parameter never set since the last activation.
    bool getBool(std::string_view parameter) const;
    void setTrue(std::string parameter) { setBool(parameter, true); }
    void setFalse(std::string parameter) { setBool(parameter, false); }
    /// Switches to a state at time 0 (only while the animator runs; an unknown state is logged).
    void play(std::string state);

    /// Name of the state playing, or "" before the first activation.
    const std::string& currentState() const;
    /// Seconds into the current pass of the current state's clip.
    float stateTime() const { return m_time; }
    /// The clip the current state plays, or nullptr.
    const ClipData* currentClip() const;

    static void reflect(TypeBuilder<Animator>& t);

protected:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

private:
    struct State {
        std::string name;
        Ref<AnimationClip> clip;
    };
    struct Transition {
        int from; ///< -1: any state
        int to;
        std::string parameter;
        bool value;
    };

    void buildStates();
    void buildTransitions();
    void checkClip(AnimationClip& clip);
    void report(const char* field, std::size_t index, const std::string& message) const;
    int stateIndex(std::string_view name) const;
    GameObject* resolve(std::string_view path) const;

    void enter(int state);
    void evaluateTransitions();
    void advance(float seconds);
    bool fireEvents(const ClipData& clip, float from, float to, std::uint64_t entry);
    void callEvent(const ClipData& clip, const AnimationEvent& event);
    void applyPose(const ClipData& clip, std::uint64_t entry);

    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    int m_default = -1;
    std::map<std::string, bool, std::less<>> m_parameters;

    int m_current = -1;
    float m_time = 0;                       ///< s into the current pass
    bool m_passStart = true;                ///< events at exactly m_time still fire (a pass has just begun)
    std::uint64_t m_entries = 0;            ///< bumped on every state entry: callbacks can tell playback moved on
    std::vector<Ref<GameObject>> m_targets; ///< per track of the current clip
};

} // namespace engine
