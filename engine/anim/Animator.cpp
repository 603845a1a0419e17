/*
 * Plays clips by moving between states, advancing time, firing events and posing the target
 * objects. Each update checks transitions first and then advances the current clip, so a state
 * entered there is posed in the same update. enter() is the one place where a state begins. Event
 * callbacks and activation changes can re-enter the animator in mid-update, so the playback
 * methods compare a saved m_entries with the current one and stop when it differs.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/Actions.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("states", &Animator::states);
    t.field("transitions", &Animator::transitions);
    t.field("defaultState", &Animator::defaultState);
    t.field("speed", &Animator::speed).min(0);
    t.op("play", &Animator::play);
    t.op("setTrue", &Animator::setTrue);
    t.op("setFalse", &Animator::setFalse);
}

namespace {
/// A very short looping clip in a long frame would otherwise fire its events hundreds of times.
constexpr int kMaxPassesPerUpdate = 16;
} // namespace

// A value set while the animator is not running is stored but does not survive, because onEnable
// clears the parameters.
void Animator::setBool(std::string_view parameter, bool value) {
    m_parameters.insert_or_assign(std::string(parameter), value);
    if (isActiveAndEnabled()) evaluateTransitions();
}

bool Animator::getBool(std::string_view parameter) const {
    auto it = m_parameters.find(parameter);
    return it != m_parameters.end() && it->second;
}

// Unlike a transition, this may name the current state, which then restarts from time 0.
void Animator::play(std::string state) {
    if (!isActiveAndEnabled()) return;
    const int index = stateIndex(state);
    if (index < 0) world().log().error(describe() + ": play: no state named '" + state + "'");
    else enter(index);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return m_current < 0 ? none : m_states[static_cast<std::size_t>(m_current)].name;
}

const ClipData* Animator::currentClip() const {
    if (m_current < 0) return nullptr;
    AnimationClip* clip = m_states[static_cast<std::size_t>(m_current)].clip.get();
    return clip ? &clip->data() : nullptr;
}

void Animator::onEnable() {
    m_parameters.clear();
    m_current = -1;
    m_time = 0;
    if (m_default >= 0) enter(m_default);
}

void Animator::onUpdate() {
    evaluateTransitions();
    if (isActiveAndEnabled()) advance(world().time().deltaTime() * std::max(0.0f, speed));
}

// Resolves one target per track, in track order, since applyPose pairs them by index; a path that
// resolves to null still takes its slot. The pose is not applied here but by the next advance.
void Animator::enter(int state) {
    m_current = state;
    m_time = 0;
    m_passStart = true;
    ++m_entries;
    m_targets.clear();
    if (const ClipData* clip = currentClip())
        for (const AnimationTrack& track : clip->tracks) m_targets.emplace_back(resolve(track.path));
}

void Animator::evaluateTransitions() {
    for (const Transition& t : m_transitions) {
        // With no current state, only "*" transitions can match, as their from is -1. Returning
        // after one switch keeps two transitions that lead to each other on the same condition
        // from cycling endlessly within a call.
        if ((t.from >= 0 && t.from != m_current) || t.to == m_current || getBool(t.parameter) != t.value) continue;
        enter(t.to);
        return;
    }
}

void Animator::advance(float seconds) {
    const ClipData* clip = currentClip();
    if (!clip) return;
    const std::uint64_t entry = m_entries;
    // At zero elapsed time no events fire and m_passStart stays set, so events at time 0 wait for
    // the clock to move; the pose is still applied.
    if (seconds > 0) {
        float to = m_time + seconds;
        // With length 1, m_time 0.8 and a step of 0.5, to is 1.3: events in (0.8, 1] fire, then a
        // new pass covers [0, 0.3].
        for (int passes = 1; clip->loop && to >= clip->length; ++passes) {
            if (!fireEvents(*clip, m_time, clip->length, entry)) return;
            to -= clip->length;
            m_time = 0;
            m_passStart = true;
            // Drops the remaining whole passes but keeps the phase. A 1 s clip stepped by 20.5 s
            // from 0 plays 16 passes, and the 4.5 s left become 0.5, which ends the loop.
            if (passes == kMaxPassesPerUpdate) to = std::fmod(to, clip->length);
        }
        // A clip that does not loop stays at its end; later updates have from equal to to and fire
        // nothing more.
        to = std::min(to, clip->length);
        if (!fireEvents(*clip, m_time, to, entry)) return;
        m_time = to;
    }
    applyPose(*clip, entry);
}

/// Fires the events in (from, to], or [from, to] when a pass has just begun. False when an event moved
/// playback on (another state, or the animator stopped): the caller must not go on with this clip.
bool Animator::fireEvents(const ClipData& clip, float from, float to, std::uint64_t entry) {
    for (const AnimationEvent& event : clip.events) {
        if (event.time < from || (event.time == from && !m_passStart)) continue;
        if (event.time > to) break;
        // Lets a callback that reads stateTime() see the event's own time rather than the start of
        // the step.
        m_time = event.time;
        callEvent(clip, event);
        // Leaves m_time and m_passStart alone, since enter() may just have set them for a new
        // state.
        if (entry != m_entries || !isActiveAndEnabled()) return false;
    }
    // Cleared only after the loop, so several events at the very start of a pass all fire.
    m_passStart = false;
    return true;
}

void Animator::callEvent(const ClipData& clip, const AnimationEvent& event) {
    char where[64];
    // Only the number goes through the fixed buffer; the names are joined as strings, so long ones
    // are not cut off.
    std::snprintf(where, sizeof where, "' at %g s of clip '", static_cast<double>(event.time));
    const std::string what = describe() + ": event '" + event.op + where + clip.name + "'";
    Component* target = nullptr;
    for (auto& c : gameObject().components())
        if (c->type().operation(event.op)) {
            target = c.get();
            break;
        }
    if (!target) {
        world().log().error(what + ": no component on the object has that operation");
        return;
    }
    std::string error;
    // An exception derived from std::exception is logged here, so the clip's later events and the
    // pose still follow.
    try {
        if (!callOperation(*target, event.op, event.arg, &error)) world().log().error(what + ": " + error);
    } catch (const std::exception& e) { world().log().error(what + " failed: " + e.what()); }
}

void Animator::applyPose(const ClipData& clip, std::uint64_t entry) {
    for (std::size_t i = 0; i < clip.tracks.size() && i < m_targets.size(); ++i) {
        GameObject* target = m_targets[i].get();
        if (!target) continue;
        const AnimationTrack& track = clip.tracks[i];
        switch (track.property) {
        case TrackProperty::Position: target->setLocalPosition(track.samplePosition(m_time)); break;
        case TrackProperty::Rotation: target->setLocalRotation(track.sampleRotation(m_time)); break;
        case TrackProperty::Active:
            target->setActive(track.sampleActive(m_time));
            // Re-entry has rebuilt m_targets for the new state, so going on would pair this clip's
            // tracks with the wrong objects.
            if (entry != m_entries) return; // the change restarted this animator
            break;
        }
    }
}

} // namespace engine
