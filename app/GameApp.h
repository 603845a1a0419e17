#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/SettingsStore.h"

namespace sdk {
class AnalyticsSink;
class HouseAds;
class PushInbox;
} // namespace sdk
namespace physics {
class PhysicsWorld;
}

/// One running game, shared by the headless runner and the windowed front end: the logs, the saved
/// progress, the platform, the outside-service stand-ins, every registered type, the world with its scene
/// source and physics, and the game's facades bound to it. Members are built in that order and torn down
/// in reverse, so the world (and every component's onDestroy) goes before the services it uses.
class GameApp {
public:
    /// Registers extra component types after the game's own (tests add probes).
    using ExtraTypes = std::function<void(engine::TypeRegistry&)>;

    /// Builds the game for a run. Returns null, with the reason on err, when the data directory cannot be
    /// used. A store that cannot be opened is replaced by one in memory (progress is then not kept), with
    /// the reason on err and in the error log.
    static std::unique_ptr<GameApp> create(const CommandLine& options, std::ostream& err, ExtraTypes extra = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::World& world() { return *m_world; }
    engine::Log& log() { return m_log; }
    engine::SettingsStore& store() { return *m_store; }
    engine::Platform& platform() { return *m_platform; }
    sdk::AnalyticsSink& analytics() { return *m_analytics; }
    sdk::HouseAds& ads() { return *m_ads; }
    sdk::PushInbox& inbox() { return *m_inbox; }
    const CommandLine& options() const { return m_options; }
    const std::string& dataDir() const { return m_dataDir; }
    const std::string& contentRoot() const { return m_options.contentRoot; }

    /// Links the game opened through the platform in this run (headless runs record them; a window opens
    /// them and keeps no list).
    std::vector<std::string> openedLinks() const;

    /// Whether content/scenes/NAME.json exists in the content root.
    bool hasScene(const std::string& name) const;
    /// The scene a run starts in: --scene when given; else "Splash" (unless --skip-splash), else "VelUser",
    /// else the engine demo, whichever the content root has. Empty when it has none of them.
    std::string firstScene() const;

    /// One frame of realSeconds of real time: the world, then the ads' rewarded countdown.
    void frame(double realSeconds);
    /// Real seconds spent in physics steps since the game was built (s), for the windowed frame benchmark:
    /// timed only in a run with --bench-frames, else 0.
    double simulationSeconds() const;

private:
    explicit GameApp(CommandLine options);
    bool build(std::ostream& err, const ExtraTypes& extra);
    void openStore(std::ostream& err);
    void buildServices();
    void buildWorld(const ExtraTypes& extra);

    CommandLine m_options;
    std::string m_dataDir;
    engine::Log m_log;
    std::unique_ptr<engine::SettingsStore> m_store;
    std::unique_ptr<engine::Platform> m_platform;
    engine::RecordingPlatform* m_recording = nullptr; ///< m_platform in a headless run
    std::unique_ptr<sdk::AnalyticsSink> m_analytics;
    std::unique_ptr<sdk::HouseAds> m_ads;
    std::unique_ptr<sdk::PushInbox> m_inbox;
    engine::TypeRegistry m_types;
    std::unique_ptr<engine::JsonSceneSource> m_scenes;
    std::unique_ptr<physics::PhysicsWorld> m_physics; // outlives the world: bodies leave it in onDestroy
    class TimedStep;
    std::unique_ptr<TimedStep> m_timedPhysics; ///< with --bench-frames: steps m_physics, timing each step
    std::unique_ptr<engine::World> m_world;
};
