/*
 * Turns a clip's text fields into ClipData and samples the resulting tracks at a given time.
 * parse() hands each string to parseTrack or parseEvent and keeps the entries that succeed, so one
 * bad entry costs only itself. data() runs it once and caches the result, while check() runs it
 * afresh and returns the messages. The three track samplers share one template and rely on the key
 * order that parseTrack enforces.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cstdio>

#include "engine/World.h"
#include "engine/anim/AnimationText.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void AnimationClip::reflect(TypeBuilder<AnimationClip>& t) {
    t.field("name", &AnimationClip::name);
    t.field("length", &AnimationClip::length).min(0);
    t.field("loop", &AnimationClip::loop);
    t.field("tracks", &AnimationClip::tracks);
    t.field("events", &AnimationClip::events);
}

namespace {
template <class T, class Mix>
T sample(const std::vector<Key<T>>& keys, float time, T none, Mix mix) {
    if (keys.empty()) return none;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two clamps leave a time strictly between the first and last key, so next is neither
    // begin() nor end() and next - 1 exists. Keys 0:0 and 2:10 at time 0.5 give u = 0.25 and so
    // 2.5. The division needs strictly ascending times.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<T>& k) { return t < k.time; });
    auto prev = next - 1;
    return mix(prev->value, next->value, (time - prev->time) / (next->time - prev->time));
}

std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(s));
    return text;
}

std::string entryName(const char* field, std::size_t index) {
    return std::string("AnimationClip.") + field + "[" + std::to_string(index) + "]: ";
}
} // namespace

Vec3 AnimationTrack::samplePosition(float time) const {
    return sample(positions, time, Vec3(0), [](const Vec3& a, const Vec3& b, float u) { return a + (b - a) * u; });
}

Quat AnimationTrack::sampleRotation(float time) const {
    return sample(rotations, time, Quat(1, 0, 0, 0), slerpClamped);
}

bool AnimationTrack::sampleActive(float time) const {
    // Stepped: the value holds until the next key's time is reached.
    return sample(flags, time, true, [](bool a, bool, float) { return a; });
}

ClipData AnimationClip::parse(std::vector<std::string>* problems) const {
    ClipData clip;
    clip.name = name;
    clip.length = std::max(0.0f, length);
    // A loop of length 0 would gain nothing per pass in Animator::advance, and its fmod by 0 would
    // yield NaN.
    clip.loop = loop && clip.length > 0;
    std::string error;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        AnimationTrack track;
        if (parseTrack(tracks[i], track, error)) {
            // Set after parsing because parseTrack resets the whole track. If tracks[0] is
            // rejected, tracks[1] lands at clip.tracks[0] but keeps entry 1.
            track.entry = i;
            clip.tracks.push_back(std::move(track));
        } else if (problems) problems->push_back(entryName("tracks", i) + error);
    }
    for (std::size_t i = 0; i < events.size(); ++i) {
        AnimationEvent event;
        if (!parseEvent(events[i], event, error)) {
            if (problems) problems->push_back(entryName("events", i) + error);
        } else if (event.time > clip.length) {
            if (problems)
                problems->push_back(entryName("events", i) + "time " + seconds(event.time) +
                                    " is after the clip's end (" + seconds(clip.length) + ")");
        } else {
            event.entry = i;
            clip.events.push_back(std::move(event));
        }
    }
    // Animator::fireEvents stops at the first event past its range, so order matters; the stable
    // sort keeps events with equal times in the order written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

std::vector<std::string> AnimationClip::check() const {
    std::vector<std::string> problems;
    parse(&problems);
    return problems;
}

const ClipData& AnimationClip::data() {
    if (m_parsed) return m_data;
    // Nothing resets this flag, so text changed after the first call does not reach the cached
    // clip.
    m_parsed = true;
    std::vector<std::string> problems;
    m_data = parse(&problems);
    if (attached())
        for (const std::string& p : problems) world().log().error(gameObject().path() + ": " + p);
    return m_data;
}

} // namespace engine
