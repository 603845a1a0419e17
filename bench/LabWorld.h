#pragma once
// The game's world on a content folder (the shipped one unless told), with physics, for the level
// benchmarks: the level lab loaded to its first frame, or levels read and built into it.
#include <memory>
#include <string>

#include "app/TypeRegistration.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "physics/PhysicsWorld.h"

namespace benchsupport {

struct LabWorld {
    physics::PhysicsWorld physics;
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    engine::JsonSceneSource source;
    std::unique_ptr<engine::World> world;

    explicit LabWorld(const std::string& content = STUNTFALL_CONTENT) : source(content) {
        registerAllTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
        world->setSceneSource(&source);
        world->content().setRoot(content);
    }
    /// Loads the level lab and runs its first frame, which plays the lab's level.
    bool loadLab() {
        if (!world->loadSceneNow("LevelLab")) return false;
        world->frame(1.0 / 60);
        return true;
    }
    /// A file of the content folder, or "" when it cannot be read.
    std::string text(const std::string& file) const {
        std::string out, error;
        world->content().read(file, out, error);
        return out;
    }
};

} // namespace benchsupport
