#pragma once
// A headless world with physics and every component type, on the shipped content: the ground the car tests
// stand on.
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "game/cars/CarDesign.h"
#include "physics/PhysicsWorld.h"
#include "vehiclekit/VehicleSettings.h"

namespace cartest {

/// The garage's prices, by car: cars 0 and 26 are free.
constexpr int kPrices[27] = {0,     300,   400,   500,   600,   700,   800,   900,   1000,
                             1500,  2000,  2500,  3000,  3500,  4000,  4500,  4500,  30000,
                             33500, 35000, 38000, 40000, 42500, 45000, 48500, 50000, 0};
constexpr int kCars = 27;

struct CarWorld {
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    engine::JsonSceneSource source{STUNTFALL_CONTENT};
    physics::PhysicsWorld physics; // outlives the world, as in the game
    std::unique_ptr<engine::World> world;

    CarWorld() {
        vehiclekit::VehicleSettings::behaviourPreset = vehiclekit::BehaviourPreset::SemiArcade;
        registerAllTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
        world->setSceneSource(&source);
    }
    ~CarWorld() { world.reset(); }

    /// Loads a shipped scene and runs its first frame; false (with the diagnostics as failures) if it fails.
    bool load(const std::string& name) {
        std::vector<engine::Diagnostic> problems;
        const bool ok = world->loadSceneNow(name, &problems);
        for (const auto& p : problems) ADD_FAILURE() << p.toString();
        if (ok) world->frame(0.02);
        return ok;
    }

    /// Every diagnostic of building a scene from text; with none, the scene is installed in the world.
    std::vector<std::string> build(const std::string& text) {
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<engine::Diagnostic> problems;
        if (engine::JsonSceneSource::parseText(*world, "scenes/T.json", text, roots, problems))
            world->install(std::move(roots));
        std::vector<std::string> out;
        for (auto& d : problems) out.push_back(d.toString());
        return out;
    }

    engine::GameObject& car(int i) const { return *world->findPath("/Cars/Car" + std::to_string(i)); }
    game::CarDesign& design(int i) const { return *car(i).getComponent<game::CarDesign>(); }
};

} // namespace cartest
