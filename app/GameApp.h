#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/options/OptionsFile.h"
#include "engine/options/PlayerOptions.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/SettingsStore.h"

namespace engine {
class UiNavigation;
} // namespace engine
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

    /// Builds the game for a run. Returns null, with the reason on err in one line, when the data directory
    /// cannot be used or another game holds it (see DataDirectoryLock; --no-save runs beside it). Saved
    /// progress that cannot be written (a read-only folder, --no-save) or opened is played on in memory, from
    /// what the file holds where it can be read, and a notice (World::notices) tells the player that nothing
    /// is kept.
    ///
    /// The player's options come from the settings file in the data directory (a bad one is moved aside,
    /// with a warning on err), or from `loaded` when the caller has read it already (a window opens at its
    /// size before the game is built); the command line's window flags override them for this run. With
    /// --no-save the player's changes to them last for this run only.
    static std::unique_ptr<GameApp> create(const CommandLine& options, std::ostream& err, ExtraTypes extra = {},
                                           std::unique_ptr<engine::LoadedOptions> loaded = nullptr);
    /// The settings file in a data directory.
    static std::string optionsPath(const std::string& dataDir) { return dataDir + "/settings.ini"; }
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
    engine::PlayerOptions& playerOptions() { return *m_playerOptions; }
    engine::UiNavigation& navigation() { return *m_navigation; }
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

    /// One frame of realSeconds of real time: the reset control's press, the world, then the ads' rewarded
    /// countdown.
    void frame(double realSeconds);
    /// Real seconds spent in physics steps since the game was built (s), for the windowed frame benchmark:
    /// timed only in a run with --bench-frames, else 0.
    double simulationSeconds() const;

private:
    explicit GameApp(CommandLine options);
    bool build(std::ostream& err, const ExtraTypes& extra, std::unique_ptr<engine::LoadedOptions> loaded);
    bool takeDataDirectory(std::ostream& err);
    void openStore();
    void loadOptions(std::ostream& err, std::unique_ptr<engine::LoadedOptions> loaded);
    void buildServices();
    void buildWorld(const ExtraTypes& extra);

    CommandLine m_options;
    std::string m_dataDir;
    std::unique_ptr<DataDirectoryLock> m_lock; ///< null when the run saves nothing
    std::vector<std::string> m_startNotices;   ///< for the world, once it exists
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
    std::unique_ptr<engine::PlayerOptions> m_playerOptions;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::UiNavigation> m_navigation; ///< the world's focus; goes before the world
};

/// What the command line sets of the player's options for one run (--size, --fullscreen, --vsync,
/// --quality).
engine::PlayerOptions::Overrides optionOverrides(const CommandLine& options);
