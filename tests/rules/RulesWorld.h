#pragma once
// The player car's rules under test: a headless world with physics and every component type, that loads the
// test course (tests/content/scenes/rules_*.json, with a real car built from its description) or builds a
// few objects in code.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/WorldLookup.h"
#include "vehiclekit/VehicleSettings.h"

namespace rulestest {

class RulesWorld : public ::testing::Test, public testsupport::HeadlessWorld {
public:
    RulesWorld() : HeadlessWorld(STUNTFALL_TEST_CONTENT) {
        vehiclekit::VehicleSettings::behaviourPreset = vehiclekit::BehaviourPreset::SemiArcade;
    }

    /// Loads a test scene and runs its first frame.
    void load(const std::string& name) {
        std::vector<engine::Diagnostic> problems;
        const bool loaded = world->loadSceneNow(name, &problems);
        for (const auto& p : problems) ADD_FAILURE() << p.toString();
        ASSERT_TRUE(loaded) << name;
        frames(1);
    }
    /// The test course with a drive under way in Deadly Tracks (the car's own top speed), after the start.
    void startDrive(const std::string& scene = "rules_course") {
        store.setInt("mode", 2);
        store.setInt("Carselect", 1);
        load(scene);
        seconds(3);
    }

    /// Exactly one physics step of 0.02 s.
    void step() { world->frame(engine::Time::kFixedStep); }

    engine::GameObject& at(std::string_view path) const { return testsupport::objectAt(*world, path); }
    template <class T>
    T& component(std::string_view path) const {
        return testsupport::componentAt<T>(*world, path);
    }
    engine::GameObject& car() const { return at("/Cars/Car0"); }
    float health() const { return component<engine::Slider>("/Canvas/DrivePanel/Health").value(); }

    // Objects built in code, for rules that need no car.
    engine::GameObject& object(const std::string& name, const engine::Vec3& position = engine::Vec3(0)) {
        engine::GameObject& o = world->createObject(name);
        o.setPosition(position);
        return o;
    }
    engine::GameObject& trigger(const std::string& name, const std::string& tag, const engine::Vec3& position,
                                const engine::Vec3& size = engine::Vec3(4)) {
        engine::GameObject& o = object(name, position);
        o.setTag(tag);
        auto& box = o.addComponent<physics::BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o;
    }
};

} // namespace rulestest
