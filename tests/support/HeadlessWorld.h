#pragma once
// A headless world as the game runs one, for tests and benchmarks that drive a scene or a few objects
// without the whole game: every component type, physics attached, an in-memory store and log, a recording
// platform, scenes read from a content folder.
#include <memory>
#include <string>
#include <string_view>

#include "app/TypeRegistration.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "physics/PhysicsWorld.h"

namespace testsupport {

struct HeadlessWorld {
    static constexpr double kFrame = 1.0 / 60; ///< s of real time per frame, as the headless runner plays

    explicit HeadlessWorld(const std::string& contentRoot) : scenes(contentRoot) {
        registerAllTypes(types);
        world = std::make_unique<engine::World>(types, engine::Services{log, store, platform});
        physics.attach(*world);
        world->setSceneSource(&scenes);
        world->content().setRoot(contentRoot);
    }
    ~HeadlessWorld() { world.reset(); } // the scene goes before the services it logs and saves through
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    void frames(int n, double realSeconds = kFrame) {
        for (int i = 0; i < n; ++i) world->frame(realSeconds);
    }
    /// Runs frames for about this much real time.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    /// How many times the log holds exactly this line.
    int count(std::string_view line) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.text == line;
        return n;
    }

    physics::PhysicsWorld physics; // outlives the world, as in the game
    engine::Log log;
    engine::MemoryStore store{log};
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    engine::JsonSceneSource scenes;
    std::unique_ptr<engine::World> world;
};

} // namespace testsupport
