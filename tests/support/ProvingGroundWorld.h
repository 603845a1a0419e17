#pragma once
// The proving ground as the game loads it: its scene through the scene loader, with physics, and its car
// and controls at hand. The vehicle tests wrap it in a GoogleTest fixture; the physics benchmark uses it
// as it is.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Slider.h"
#include "physics/PhysicsTypes.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleSettings.h"
#include "vehiclekit/VehicleTypes.h"
#include "vehiclekit/VehicleWheel.h"

namespace testsupport {

struct ProvingGroundWorld {
    /// Loads the scene with the semi-arcade preset and runs its first frame (every component has started).
    /// `loaded` says whether it loaded; the pointers below are set only then.
    ProvingGroundWorld() : source(STUNTFALL_CONTENT) {
        vehiclekit::VehicleSettings::behaviourPreset = vehiclekit::BehaviourPreset::SemiArcade;
        engine::registerEngineTypes(types);
        physics::registerPhysicsTypes(types);
        vehiclekit::registerVehicleTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
        world->setSceneSource(&source);
        loaded = world->loadSceneNow("ProvingGround", &diagnostics);
        if (!loaded) return;
        car = world->findPath("/TestCar");
        controller = car->getComponent<vehiclekit::VehicleController>();
        body = car->getComponent<physics::Rigidbody>();
        lever = world->findPath("/Canvas/DriveControls/GearLever")->getComponent<engine::Scrollbar>();
        world->frame(0.02);
    }

    /// Runs seconds of play in 0.02 s frames (one physics step each); check runs after every step.
    void drive(float seconds, const std::function<void()>& check = {}) {
        const int n = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < n; ++i) {
            world->frame(0.02);
            if (check) check();
        }
    }

    void hold(const std::string& control, float value) { world->controls().set(control, value); }

    /// Puts the car at rest at (x, z) on the ground, heading along +z.
    void placeCar(float x, float z) {
        body->teleport({x, 0.7f, z}, engine::Quat(1, 0, 0, 0));
        drive(0.5f); // settle on the springs
    }

    std::vector<vehiclekit::VehicleWheel*> wheels() const { return controller->wheels(); }
    bool allGrounded() const {
        for (auto* w : wheels())
            if (!w->isGrounded) return false;
        return true;
    }
    bool noneGrounded() const {
        for (auto* w : wheels())
            if (w->isGrounded) return false;
        return true;
    }
    /// Speed along the car's own forward axis (m/s, negative backwards).
    float forwardSpeed() const { return body->localVelocity().z; }

    physics::PhysicsWorld physics; // outlives the world, as in the game
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    engine::JsonSceneSource source;
    std::unique_ptr<engine::World> world;
    std::vector<engine::Diagnostic> diagnostics;
    bool loaded = false;
    engine::GameObject* car = nullptr;
    vehiclekit::VehicleController* controller = nullptr;
    physics::Rigidbody* body = nullptr;
    engine::Scrollbar* lever = nullptr;
};

} // namespace testsupport
