/*
 * Turns a finished layout into scene objects under a hidden Course: parts get a mesh and, if
 * solid, a collider under Track, and copies are cloned from the scene's prototypes under Pieces.
 * Each clone is placed, stretched to its width and length, then linked to the previous clone of
 * the same prototype. The course is activated only after the last link, so no piece wakes in an
 * unfinished chain.
 */
#include "game/track/LevelBuilder.h"

#include <string>
#include <unordered_map>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/LevelLayout.h"
#include "game/track/PieceChain.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"

namespace game {

namespace {

constexpr const char* kPrototypeRoot = "/LevelPieces/";

const char* shapeName(PartShape shape) {
    switch (shape) {
    case PartShape::Box: return "box";
    case PartShape::Ramp: return "ramp";
    case PartShape::Cylinder: return "cylinder";
    }
    // A value the switch does not name falls back to a box.
    return "box";
}

void buildPart(engine::World& world, const TrackPart& part, engine::GameObject& under) {
    engine::GameObject& o = world.createObject(part.name, &under);
    o.setLocalPosition(part.position);
    o.setLocalRotation(part.rotation);
    auto& mesh = o.addComponent<engine::MeshRenderer>();
    mesh.shape = shapeName(part.shape);
    mesh.size = part.size;
    mesh.colour = part.look.colour;
    mesh.setMaterial(part.look.material);
    mesh.castShadows = part.shadows;
    if (!part.solid) return;
    // Cylinders share the box collider, so they are solid out to the corners of their bounding
    // box; only the ramp gets a mesh collider.
    if (part.shape == PartShape::Ramp) {
        auto& ramp = o.addComponent<physics::MeshCollider>();
        ramp.setShape("ramp");
        ramp.setSize(part.size);
    } else {
        o.addComponent<physics::BoxCollider>().setSize(part.size);
    }
}

/// Fits a copy that spans the track to its width and length (see buildLevel).
void stretch(engine::GameObject& copy, float width, float length) {
    // Zero or less keeps the prototype's own size on that axis; height is never changed.
    if (width <= 0 && length <= 0) return;
    if (auto* box = copy.getComponent<physics::BoxCollider>()) {
        engine::Vec3 size = box->size();
        if (width > 0) size.x = width;
        if (length > 0) size.z = length;
        box->setSize(size);
    }
    for (const auto& child : copy.children()) {
        // Left and Right sit on the track's edges: a width of 12 puts them at x = -6 and 6, with
        // their own height and z kept.
        if (width > 0 && (child->name() == "Left" || child->name() == "Right")) {
            engine::Vec3 p = child->localPosition();
            p.x = (child->name() == "Left" ? -0.5f : 0.5f) * width;
            child->setLocalPosition(p);
        }
        if (child->name() != "Span") continue;
        if (auto* mesh = child->getComponent<engine::MeshRenderer>()) {
            if (width > 0) mesh->size.x = width;
            if (length > 0) mesh->size.z = length;
        }
        if (auto* box = child->getComponent<physics::BoxCollider>()) { // a volume of its own across the track
            engine::Vec3 size = box->size();
            if (width > 0) size.x = width;
            if (length > 0) size.z = length;
            box->setSize(size);
        }
    }
}

/// The prototypes by name, looked up once each; a missing one is logged once.
class Prototypes {
public:
    Prototypes(engine::World& world, const std::string& file) : m_world(world), m_file(file) {}
    const engine::GameObject* find(const std::string& name) {
        auto it = m_found.find(name);
        if (it != m_found.end()) return it->second;
        const engine::GameObject* found = m_world.findPath(kPrototypeRoot + name);
        if (!found)
            m_world.log().debug(m_file + ": the scene has no " + kPrototypeRoot + name + "; those pieces are left out");
        // A miss is stored as null too, so later copies of it neither search nor log again.
        return m_found[name] = found;
    }

private:
    engine::World& m_world;
    // Held by reference, so the string passed in must outlive this object.
    const std::string& m_file;
    std::unordered_map<std::string, const engine::GameObject*> m_found;
};

} // namespace

engine::GameObject& buildLevel(engine::World& world, const LevelLayout& layout, engine::GameObject& level) {
    engine::GameObject& course = world.createObject("Course", &level);
    course.setActive(false); // shown once complete
    course.setLocalPosition(engine::Vec3(0));
    engine::GameObject& track = world.createObject("Track", &course);
    engine::GameObject& pieces = world.createObject("Pieces", &course);
    for (const TrackPart& part : layout.parts) buildPart(world, part, track);
    Prototypes prototypes(world, layout.file);
    std::unordered_map<std::string, engine::GameObject*> lastOfKind; // the copy a chain links on from
    for (const PieceCopy& c : layout.copies) {
        const engine::GameObject* prototype = prototypes.find(c.prototype);
        if (!prototype) continue;
        // Layout positions are relative to Pieces, while instantiate is given a world pose, hence
        // the conversion.
        engine::GameObject& copy =
            world.instantiate(*prototype, pieces.transformPoint(c.position), pieces.rotation() * c.rotation, &pieces);
        stretch(copy, c.width, c.length);
        // A reference into the map, so the assignment at the end of the loop body records this
        // copy; a new name starts as null, with nothing to link from.
        engine::GameObject*& last = lastOfKind[c.prototype];
        if (const auto* chain = last ? last->getComponent<PieceChain>() : nullptr) chain->link(&copy);
        // Every copy ends its chain until a later one of its kind links on, so the last one stays
        // the end.
        if (const auto* chain = copy.getComponent<PieceChain>()) chain->link(nullptr);
        last = &copy;
    }
    course.setActive(true); // the pieces wake with their chains in place
    return course;
}

} // namespace game
