// Conditions on where objects are: a world position, inside a collider, the distance between two objects.
#include "app/script/ColliderContains.h"
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "physics/Collider.h"

namespace script::conditions {

namespace {

// resolve throws ScriptError when nothing fits and does not return an empty target, so object can
// be used unchecked.
engine::Vec3 positionOf(Session& s, const Arg& ref) { return resolve(s.world(), ref.ref).object->position(); }

/// The collider REF2 names, or every collider of the object it names.
std::vector<const physics::Collider*> collidersOf(const Target& zone, const RefSpec& ref) {
    // A REF that ends at a collider narrows the test to that one; one that ends at another kind of
    // component still means all colliders of its object.
    if (auto* one = dynamic_cast<const physics::Collider*>(zone.component)) return {one};
    std::vector<const physics::Collider*> all;
    for (auto& c : zone.object->components())
        if (auto* collider = dynamic_cast<const physics::Collider*>(c.get())) all.push_back(collider);
    // Without this an object with no collider would simply read as "outside".
    if (all.empty()) throw ScriptError(ref.text + " (" + zone.describe() + ") has no collider");
    return all;
}

} // namespace

// The form's choice admits x, y and z alone, so whatever is not x or y is z.
Outcome position(const Args& a, Session& s) {
    const engine::Vec3 p = positionOf(s, a["REF"]);
    const std::string& axis = a["x|y|z"].text;
    const double v = axis == "x" ? p.x : axis == "y" ? p.y : p.z;
    return {compareNumbers(v, a["OP"].op, a["NUMBER"].number), formatNumber(v)};
}

// Tests the object's position, a single point, not its extent. Being within one of the colliders
// is enough.
Outcome inside(const Args& a, Session& s) {
    const engine::Vec3 p = positionOf(s, a["REF"]);
    const RefSpec& zoneRef = a["REF2"].ref;
    const Target zone = resolve(s.world(), zoneRef);
    bool within = false;
    for (const physics::Collider* c : collidersOf(zone, zoneRef)) within = within || colliderContains(*c, p);
    return {within, "at " + formatValue(engine::Value(p)) + (within ? ", inside " : ", outside ") + zone.describe()};
}

// Straight-line distance over all three axes: (0, 0, 0) and (3, 4, 0) are 5 apart.
Outcome distance(const Args& a, Session& s) {
    const double d = glm::length(positionOf(s, a["REF"]) - positionOf(s, a["REF2"]));
    return {compareNumbers(d, a["OP"].op, a["METRES"].number), formatNumber(d) + " m"};
}

} // namespace script::conditions
