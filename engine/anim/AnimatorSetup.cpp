// The animator's set-up: its states and transitions read from their text, and the clips they play
// checked against the object they animate.
#include "engine/World.h"
#include "engine/anim/AnimationText.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

namespace engine {

// Every message carries the object's path and the field's index, so it leads to one entry of the
// scene text.
void Animator::report(const char* field, std::size_t index, const std::string& message) const {
    world().log().error(gameObject().path() + ": " + field + "[" + std::to_string(index) + "]: " + message);
}

// The first match wins. The builders call this while m_states is still filling, so it sees just
// the states accepted so far, which is how they detect a repeated name.
int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Steps down one child per "/"-separated part: "body/wheel" finds body under this object, then
// wheel under body. An empty path is the object itself; a missing part ends the loop with null.
GameObject* Animator::resolve(std::string_view path) const {
    GameObject* at = &gameObject();
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash, find gives npos and substr(0, npos) takes the whole remainder, the last
        // part.
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

void Animator::onCreate() {
    // States come first: transitions and the default are stored as indices into m_states.
    buildStates();
    buildTransitions();
    // -1 means there is no default. An unnamed default is state 0 when a state exists, and an
    // unknown name is reported and then falls back to the same choice.
    m_default = defaultState.empty() ? (m_states.empty() ? -1 : 0) : stateIndex(defaultState);
    if (m_default < 0 && !defaultState.empty()) {
        world().log().error(gameObject().path() + ": Animator.defaultState: no state named '" + defaultState + "'");
        m_default = m_states.empty() ? -1 : 0;
    }
}

void Animator::buildStates() {
    std::vector<AnimationClip*> clips;
    for (auto& c : gameObject().components())
        if (auto* clip = dynamic_cast<AnimationClip*>(c.get())) clips.push_back(clip);
    for (AnimationClip* clip : clips) checkClip(*clip);
    auto clipNamed = [&](std::string_view name) -> AnimationClip* {
        for (AnimationClip* clip : clips)
            if (clip->name == name) return clip;
        return nullptr;
    };
    // Without declared states each clip becomes a state under its own name; of two clips sharing a
    // name the first is kept.
    if (states.empty()) {
        for (AnimationClip* clip : clips) {
            if (stateIndex(clip->name) >= 0)
                world().log().error(gameObject().path() + ": AnimationClip.name: two clips named '" + clip->name + "'");
            else m_states.push_back({clip->name, clip});
        }
        return;
    }
    std::string error;
    for (std::size_t i = 0; i < states.size(); ++i) {
        StateSpec spec;
        // A rejected entry is reported and skipped, so indices in m_states can differ from those
        // in the text: if states[1] fails, states[2] may become state 1.
        if (!parseState(states[i], spec, error)) {
            report("Animator.states", i, error);
        } else if (stateIndex(spec.name) >= 0) {
            report("Animator.states", i, "state '" + spec.name + "' is declared twice");
        } else if (!spec.clip.empty() && !clipNamed(spec.clip)) {
            report("Animator.states", i, "no AnimationClip named '" + spec.clip + "' on this object");
        } else {
            // A state that names no clip is legal and holds a null one.
            m_states.push_back({spec.name, spec.clip.empty() ? nullptr : clipNamed(spec.clip)});
        }
    }
}

void Animator::buildTransitions() {
    std::string error;
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        TransitionSpec spec;
        if (!parseTransition(transitions[i], spec, error)) {
            report("Animator.transitions", i, error);
            continue;
        }
        // "*" is stored as -1, the same value stateIndex gives for an unknown name, so the check
        // below has to look at the text again to tell them apart.
        const int from = spec.from == "*" ? -1 : stateIndex(spec.from);
        const int to = stateIndex(spec.to);
        if ((from < 0 && spec.from != "*") || to < 0)
            report("Animator.transitions", i, "no state named '" + (to < 0 ? spec.to : spec.from) + "'");
        else m_transitions.push_back({from, to, spec.parameter, spec.value});
    }
}

/// Track targets and event operations are checked here, once, so a typo shows at load rather than as a
/// silently still object.
void Animator::checkClip(AnimationClip& clip) {
    // Problems are only reported; the clip is left as it is and its state is still built.
    const ClipData& data = clip.data();
    for (const AnimationTrack& track : data.tracks)
        if (!resolve(track.path))
            report("AnimationClip.tracks", track.entry, "no object '" + track.path + "' under this object");
    for (const AnimationEvent& event : data.events) {
        bool found = false;
        for (auto& c : gameObject().components()) found = found || c->type().operation(event.op);
        if (!found)
            report("AnimationClip.events", event.entry, "no component on this object has operation '" + event.op + "'");
    }
}

} // namespace engine
