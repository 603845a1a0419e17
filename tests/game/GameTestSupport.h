#pragma once
// A headless world running the game's own scenes and scripts, with recording stand-ins for the outside
// services: the shared ground of the game's unit tests.
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/services/AnalyticsService.h"
#include "engine/store/MemoryStore.h"
#include "game/GameServices.h"
#include "game/GameTypes.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/services/BackToMainMenuAd.h"
#include "game/services/CustomAnalytics.h"
#include "physics/PhysicsTypes.h"
#include "physics/PhysicsWorld.h"
#include "sdk/SdkTypes.h"
#include "sdk/ads/HouseAds.h"
#include "tests/support/WorldLookup.h"
#include "vehiclekit/VehicleTypes.h"

namespace gametest {

/// Keeps every event name; throws instead while `failing` is set.
class RecordingAnalytics : public engine::AnalyticsService {
public:
    bool failing = false;

    void logEvent(std::string_view name) override {
        if (failing) throw std::runtime_error("analytics offline");
        std::lock_guard lock(m_mutex);
        m_events.emplace_back(name);
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    int count(std::string_view name) const {
        int n = 0;
        for (const auto& e : events()) n += e == name;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

struct WorldOptions {
    bool withAds = true;
    engine::MessagingService* messaging = nullptr;
    engine::SettingsStore* store = nullptr; ///< in place of the fresh memory store
};

/// The world the game runs in, on the shipped content, with a fresh store. Process-wide values of the
/// game start as at process start.
struct GameWorld {
    engine::Log log;
    engine::MemoryStore store{log};
    engine::RecordingPlatform platform;
    sdk::HouseAds ads;
    RecordingAnalytics analytics;
    engine::TypeRegistry types;
    engine::JsonSceneSource scenes{STUNTFALL_CONTENT};
    physics::PhysicsWorld physics;
    std::unique_ptr<engine::World> world; // last: goes first, before the services it uses

    explicit GameWorld(WorldOptions options = {}) {
        engine::registerEngineTypes(types);
        physics::registerPhysicsTypes(types);
        vehiclekit::registerVehicleTypes(types);
        sdk::registerSdkTypes(types);
        game::registerGameTypes(types);
        world = std::make_unique<engine::World>(
            types, engine::Services{log, options.store ? *options.store : store, platform, &analytics,
                                    options.withAds ? &ads : nullptr, options.messaging});
        world->setSceneSource(&scenes);
        physics.attach(*world);
        world->content().setRoot(STUNTFALL_CONTENT);
        game::bindWorld(*world);
        game::VelPlayUI::isnextClick = false;
        game::VelPlayUI::tfunction = false;
        game::VelPlayUI::modnum = 0;
        game::BackToMainMenuAd::isBack = false;
    }
    ~GameWorld() {
        world.reset();
        game::CustomAnalytics::bind(nullptr, nullptr);
    }

    /// Loads a shipped scene and runs its first frame.
    void load(const std::string& name) {
        std::vector<engine::Diagnostic> problems;
        const bool loaded = world->loadSceneNow(name, &problems);
        for (const auto& p : problems) ADD_FAILURE() << p.toString();
        ASSERT_TRUE(loaded) << name;
        frames(1);
    }
    void frames(int count, double realSeconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) world->frame(realSeconds);
    }
    /// Runs 1/60 s frames for about this much real time.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    engine::GameObject& at(std::string_view path) const { return testsupport::objectAt(*world, path); }
    template <class T>
    T& component(std::string_view path) const {
        return testsupport::componentAt<T>(*world, path);
    }
    template <class T>
    T& first() const {
        T* c = world->findObjectOfType<T>(false);
        if (!c) throw std::runtime_error("no component of that type in the scene");
        return *c;
    }

    /// A root object (inactive while T is added and set up by `setUp`), then activated.
    template <class T, class SetUp>
    T& spawn(std::string name, SetUp setUp) {
        engine::GameObject& o = world->createObject(std::move(name));
        o.setActive(false);
        T& c = o.addComponent<T>();
        setUp(c);
        o.setActive(true);
        return c;
    }
    template <class T>
    T& spawn(std::string name) {
        return spawn<T>(std::move(name), [](T&) {});
    }

    bool logged(std::string_view line) const { return log.contains(line); }
    int errorLines() const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.channel == engine::LogChannel::Error;
        return n;
    }
    std::vector<std::string> debugLines() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines())
            if (l.channel == engine::LogChannel::Debug) out.push_back(l.text);
        return out;
    }
};

} // namespace gametest
