#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Component.h"

namespace engine {

/// One keyframe: a value at a time (s from the start of the clip).
template <class T>
struct Key {
    float time = 0;
    T value{};
};

enum class TrackProperty { Position, Rotation, Active };

/// Keys for one property of one object. Keys are in ascending time; before the first key the first value
/// holds, after the last the last value holds.
struct AnimationTrack {
    std::size_t entry = 0; ///< index in the clip's `tracks` field, for messages
    /// Object the track moves, relative to the animator's object: "" is that object itself, "Door" a child,
    /// "Frame/Door" a grandchild.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    std::vector<Key<Vec3>> positions; ///< local position (m), linearly interpolated
    std::vector<Key<Quat>> rotations; ///< local rotation, spherically interpolated
    std::vector<Key<bool>> flags;     ///< active flag, stepped: the last key at or before the time wins

    Vec3 samplePosition(float time) const;
    Quat sampleRotation(float time) const;
    bool sampleActive(float time) const;
};

/// At `time` (s) of the clip, call operation `op` (with `arg`) on the animator's object.
struct AnimationEvent {
    std::size_t entry = 0; ///< index in the clip's `events` field, for messages
    float time = 0;
    std::string op;
    ActionArg arg;
};

/// A clip as the animator plays it, parsed from an AnimationClip component's text fields.
struct ClipData {
    std::string name;
    float length = 1; ///< s
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events; ///< in ascending time
};

/// A clip declared in a scene file, on the same object as the Animator that plays it (one component per
/// clip). Text forms, one entry per string:
///
///   tracks:  "TARGET PROPERTY TIME:VALUE TIME:VALUE ..."
///            TARGET   "." (the animator's own object) or a relative path "Door", "Frame/Door"; a name with
///                     spaces goes in double quotes: "\"Left Door\" position 0:0,0,0"
///            PROPERTY position (VALUE x,y,z in m), rotation (VALUE x,y,z Euler degrees, slerped) or
///                     active (VALUE true/false, stepped)
///            times in s, ascending:  "Door position 0:0,0,0 1:0,3,0"
///   events:  "TIME OP", "TIME OP(3)", "TIME OP(2.5)" or "TIME OP(\"text\")": at TIME (s, within the clip's
///            length) call OP on the first component of the animator's object that has that operation:
///            "0.5 OnHalfway"
///
/// The text is read the first time the clip is used (the object's first activation at the latest); each
/// problem is written to the error log as "/Object/Path: AnimationClip.tracks[1]: message" and the entry
/// left out, so the rest of the clip still plays.
class AnimationClip : public Component {
public:
    std::string name;
    float length = 1; ///< s; a looping clip of length 0 does not loop
    bool loop = false;
    std::vector<std::string> tracks;
    std::vector<std::string> events;

    /// The parsed clip (parsed, and problems reported, on first call).
    const ClipData& data();
    /// Every problem in the text fields, as "AnimationClip.field[i]: message"; nothing is logged.
    std::vector<std::string> check() const;

    static void reflect(TypeBuilder<AnimationClip>& t);

protected:
    void onCreate() override { data(); }

private:
    ClipData parse(std::vector<std::string>* problems) const;

    ClipData m_data;
    bool m_parsed = false;
};

} // namespace engine
