#pragma once
// A headless world with physics and every component type of the game, for the set pieces and the car's
// small scripts: bodies, triggers and scripts are built in code, a few objects per test.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>

#include "engine/World.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "tests/support/HeadlessWorld.h"

namespace pieces_test {

class PiecesFixture : public ::testing::Test, public testsupport::HeadlessWorld {
public:
    PiecesFixture() : HeadlessWorld(STUNTFALL_TEST_CONTENT) {}

    engine::GameObject& object(const std::string& name, const engine::Vec3& position = engine::Vec3(0),
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world->createObject(name, parent);
        o.setPosition(position);
        return o;
    }

    /// A component added while its object is inactive, set up, then brought to life with its object, as a
    /// scene load does (its onCreate sees the fields set).
    template <class T, class SetUp>
    T& attach(engine::GameObject& o, SetUp setUp) {
        const bool active = o.activeSelf();
        o.setActive(false);
        T& c = o.addComponent<T>();
        setUp(c);
        o.setActive(active);
        return c;
    }

    /// A trigger box of size at position.
    engine::GameObject& trigger(const std::string& name, const engine::Vec3& position,
                                const engine::Vec3& size = engine::Vec3(4)) {
        engine::GameObject& o = object(name, position);
        auto& box = o.addComponent<physics::BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o;
    }

    /// A dynamic 1 m cube of mass kg without gravity, tagged tag.
    physics::Rigidbody& body(const std::string& name, const engine::Vec3& position, std::string tag = "Player",
                             float kg = 1000) {
        engine::GameObject& o = object(name, position);
        o.setTag(std::move(tag));
        o.addComponent<physics::BoxCollider>();
        auto& rb = o.addComponent<physics::Rigidbody>();
        rb.setMass(kg);
        rb.setUseGravity(false);
        return rb;
    }

    bool logged(std::string_view line) const { return log.contains(line); }
};

} // namespace pieces_test
