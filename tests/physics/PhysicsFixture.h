#pragma once
// A world with physics and a few helpers to build bodies and colliders in code.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsTypes.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace physics_test {

/// Counts the contact callbacks its object hears and keeps the last contact of each kind.
class ContactProbe : public engine::Component {
public:
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    engine::Contact lastEnter, lastStay, lastExit, lastCollision;
    /// Runs inside onTriggerEnter, after counting.
    std::function<void(const engine::Contact&)> onEnter;
    /// Runs inside onTriggerStay, after counting.
    std::function<void(const engine::Contact&)> onStay;

    static void reflect(engine::TypeBuilder<ContactProbe>&) {}

protected:
    void onTriggerEnter(const engine::Contact& c) override {
        ++enters;
        lastEnter = c;
        if (onEnter) onEnter(c);
    }
    void onTriggerStay(const engine::Contact& c) override {
        ++stays;
        lastStay = c;
        if (onStay) onStay(c);
    }
    void onTriggerExit(const engine::Contact& c) override {
        ++exits;
        lastExit = c;
    }
    void onCollisionEnter(const engine::Contact& c) override {
        ++collisions;
        lastCollision = c;
    }
};

class PhysicsFixture : public ::testing::Test {
public:
    PhysicsFixture() {
        engine::registerEngineTypes(types);
        physics::registerPhysicsTypes(types);
        types.add<ContactProbe>("ContactProbe");
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
    }

    /// Runs n physics steps (one 0.02 s frame each).
    void steps(int n) {
        for (int i = 0; i < n; ++i) world->frame(engine::Time::kFixedStep);
    }

    engine::GameObject& object(const std::string& name, const engine::Vec3& position,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world->createObject(name, parent);
        o.setPosition(position);
        return o;
    }

    physics::BoxCollider& box(engine::GameObject& o, const engine::Vec3& size, bool trigger = false) {
        auto& c = o.addComponent<physics::BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }

    /// A dynamic 1 m cube of mass kg at position.
    physics::Rigidbody& cube(const std::string& name, const engine::Vec3& position, float kg = 1.0f) {
        engine::GameObject& o = object(name, position);
        box(o, {1, 1, 1});
        auto& rb = o.addComponent<physics::Rigidbody>();
        rb.setMass(kg);
        return rb;
    }

    ContactProbe& probe(engine::GameObject& o) { return o.addComponent<ContactProbe>(); }

    // The physics world outlives the engine world, as in the game.
    physics::PhysicsWorld physics;
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    std::unique_ptr<engine::World> world;
};

} // namespace physics_test
