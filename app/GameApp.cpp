/*
 * Builds one game from its options, runs its frames and takes it down. create() calls build(),
 * which goes in a fixed order: data directory, lock, log file, saved progress, player options,
 * services, and last the world, which uses what came before. The directory and the lock can refuse
 * the run; a store that cannot be written only adds a notice, kept in m_startNotices until there
 * is a world to post it to. After that the caller drives the game through frame().
 */
#include "app/GameApp.h"

#include <chrono>
#include <ostream>
#include <random>
#include <unistd.h>

#include "app/DataDirectory.h"
#include "app/TypeRegistration.h"
#include "engine/core/LogFile.h"
#include "engine/options/OptionsFile.h"
#include "engine/scene/SceneCatalog.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreSnapshot.h"
#include "engine/ui/UiNavigation.h"
#include "game/GameServices.h"
#include "game/track/LevelWatch.h"
#include "physics/PhysicsWorld.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/analytics/AnalyticsSink.h"
#include "sdk/messaging/PushInbox.h"
#include "vehiclekit/PedalControl.h"

namespace {
constexpr const char* kEngineDemo = "EngineDemo";
constexpr const char* kNothingKept = ": your saved progress is shown, but nothing from this run is kept";

/// An argument as a shell would take it back: bare when it is plain, else in single quotes.
std::string shellWord(const std::string& arg) {
    // An empty argument is not plain, since it would vanish from the line; it comes out as ''.
    // Single quotes allow no escape inside them, so a quote in the text closes the string, adds \'
    // and opens it again: it's becomes 'it'\''s'.
    const bool plain = !arg.empty() && arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                             "0123456789-_=.,/:+@%") == std::string::npos;
    if (plain) return arg;
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

/// The log file's line for this run: what was started, how, and on which data.
std::string logHeader(const CommandLine& options, const std::string& dataDir) {
    std::string flags;
    for (const std::string& arg : options.arguments) flags += (flags.empty() ? "" : " ") + shellWord(arg);
    return versionText() + " started; flags: " + (flags.empty() ? "(none)" : flags) + "; data directory: " + dataDir;
}
} // namespace

/// Runs another step system (physics) and adds up the real time its steps take.
class GameApp::TimedStep final : public engine::StepSystem {
public:
    // Only refers to the inner system, which must outlive it; GameApp declares m_timedPhysics
    // after m_physics, so the timer is destroyed first.
    explicit TimedStep(engine::StepSystem& inner) : m_inner(inner) {}
    void step(double seconds) override {
        const auto start = std::chrono::steady_clock::now();
        m_inner.step(seconds);
        m_spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double spent() const { return m_spent; }

private:
    engine::StepSystem& m_inner;
    double m_spent = 0;
};

GameApp::GameApp(CommandLine options) : m_options(std::move(options)) {
    if (m_options.contentRoot.empty()) m_options.contentRoot = STUNTFALL_CONTENT;
}

GameApp::~GameApp() {
    // The world goes first (members are destroyed in reverse), so every onDestroy still finds its services.
    m_navigation.reset();
    m_world.reset();
    // Null when build() stopped at the data directory or its lock. Flushing after the world is
    // gone also covers events sent from an onDestroy.
    if (m_analytics) m_analytics->flush();
}

std::unique_ptr<GameApp> GameApp::create(const CommandLine& options, std::ostream& err, ExtraTypes extra,
                                         std::unique_ptr<engine::LoadedOptions> loaded) {
    std::unique_ptr<GameApp> app(new GameApp(options));
    if (!app->build(err, extra, std::move(loaded))) return nullptr;
    return app;
}

// Sets only what the command line gave, so the rest keeps the player's own setting. A size counts
// only as a pair, and a quality name that is not recognised sets nothing.
engine::PlayerOptions::Overrides optionOverrides(const CommandLine& options) {
    engine::PlayerOptions::Overrides o;
    if (options.width > 0 && options.height > 0) {
        o.width = options.width;
        o.height = options.height;
    }
    if (options.fullscreen) o.fullscreen = true;
    o.vsync = options.vsync;
    if (engine::PictureQuality q{}; engine::pictureQualityFromName(options.quality, q)) o.quality = q;
    return o;
}

void GameApp::loadOptions(std::ostream& err, std::unique_ptr<engine::LoadedOptions> loaded) {
    const std::string path = optionsPath(m_dataDir);
    // A run without saving reads the player's options but keeps their changes to itself (an empty path).
    m_playerOptions = std::make_unique<engine::PlayerOptions>(m_log, m_options.noSave ? "" : path);
    // Only a warning from the read done here goes to err; one that came with options handed in is
    // not printed.
    if (!loaded) {
        loaded = std::make_unique<engine::LoadedOptions>(engine::loadOptionsFile(path));
        if (!loaded->warning.empty()) err << "stuntfall: " << loaded->warning << "\n";
    }
    m_playerOptions->take(std::move(*loaded));
    m_playerOptions->setOverrides(optionOverrides(m_options));
}

bool GameApp::build(std::ostream& err, const ExtraTypes& extra, std::unique_ptr<engine::LoadedOptions> loaded) {
    std::string problem;
    m_dataDir = resolveDataDirectory(m_options.dataDir, problem);
    if (m_dataDir.empty()) {
        err << "stuntfall: " << problem << "\n";
        return false;
    }
    // Comes before the log file and the store are opened, so a game turned away by the lock
    // touches neither.
    if (!takeDataDirectory(err)) return false;
    m_log.addSink(engine::makeFileSink(m_dataDir + "/stuntfall.log", {.header = logHeader(m_options, m_dataDir)}));
    if (m_options.verbose) m_log.addSink(engine::makeStderrSink());
    openStore();
    loadOptions(err, std::move(loaded));
    buildServices();
    buildWorld(extra);
    return true;
}

bool GameApp::takeDataDirectory(std::ostream& err) {
    if (m_options.noSave) {
        m_startNotices.push_back(std::string("Saving is off (--no-save)") + kNothingKept + ".");
        return true; // a run that saves nothing leaves the directory to a game that does
    }
    DataDirectoryLock::Outcome outcome{};
    std::string holder, problem;
    m_lock = DataDirectoryLock::acquire(m_dataDir, outcome, holder, problem);
    if (outcome == DataDirectoryLock::Outcome::Busy) {
        err << "stuntfall: " << dataDirectoryBusyMessage(m_dataDir, holder) << "\n";
        return false;
    }
    if (outcome == DataDirectoryLock::Outcome::Unlocked) m_log.debug("data directory: " + problem);
    return true;
}

void GameApp::openStore() {
    const std::string path = m_dataDir + "/progress.db";
    // This run holds no lock, so another game may be saving to the file; it is read for a snapshot
    // and not opened as the run's own store.
    if (m_options.noSave) {
        m_store = engine::readSavedProgress(path, m_log);
        return;
    }
    auto store = engine::SqliteStore::open(path, m_log);
    if (store && !store->readOnly()) {
        m_store = std::move(store);
        return;
    }
    // Playing on with what the file holds beats a fresh game that also keeps nothing.
    const bool readOnlyFolder = store || access(m_dataDir.c_str(), W_OK) != 0;
    // Has to follow the test above, which still looks at store. It lets go of a database that
    // opened read-only before the same file is read for the snapshot.
    store.reset();
    auto snapshot = engine::readSavedProgress(path, m_log);
    // With nothing in the snapshot there is no progress to show, so the notices below choose other
    // words.
    const bool shown = !snapshot->all().empty();
    if (readOnlyFolder) {
        m_startNotices.push_back("The data folder " + m_dataDir + " cannot be written to" +
                                 (shown ? kNothingKept : ": nothing from this run is kept") + ".");
    } else {
        m_log.error("cannot open saved progress at " + path + "; this run keeps progress in memory only");
        m_startNotices.push_back("Saved progress cannot be opened (see " + m_dataDir + "/stuntfall.log)" +
                                 (shown ? kNothingKept : ": this run keeps progress in memory only") + ".");
    }
    m_store = std::move(snapshot);
}

void GameApp::buildServices() {
    if (m_options.headless) {
        auto recording = std::make_unique<engine::RecordingPlatform>();
        // Taken before ownership moves to m_platform, because openedLinks() needs the recording
        // type, which the base pointer hides.
        m_recording = recording.get();
        m_platform = std::move(recording);
    } else {
        m_platform = std::make_unique<engine::DesktopPlatform>();
    }
    m_analytics = std::make_unique<sdk::AnalyticsSink>(m_dataDir, m_log);
    sdk::HouseAdsConfig ads;
    ads.rewardedPolicy = m_options.rewardedPolicy;
    // Rewarded videos are spaced in the game's real time, which a headless run simulates.
    ads.clock = [this] {
        // The clock may be asked while there is no world, before buildWorld() or during teardown,
        // and then reads 0. Otherwise 2.5 seconds of unscaled time become a time point 2.5 seconds
        // after the clock's epoch.
        const double seconds = m_world ? m_world->time().unscaledTime() : 0.0;
        return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds)));
    };
    m_ads = std::make_unique<sdk::HouseAds>(std::move(ads));
    m_inbox = std::make_unique<sdk::PushInbox>(m_dataDir, m_log);
}

void GameApp::buildWorld(const ExtraTypes& extra) {
    registerAllTypes(m_types);
    if (extra) extra(m_types);
    m_scenes = std::make_unique<engine::JsonSceneSource>(m_options.contentRoot);
    // The world is handed objects this class goes on owning, so they must outlive it; the order of
    // the members and the destructor see to that.
    engine::Services services{m_log, *m_store, *m_platform, m_analytics.get(), m_ads.get(), m_inbox.get()};
    m_world = std::make_unique<engine::World>(m_types, services);
    m_world->setSceneSource(m_scenes.get());
    declareAllControls(m_world->controls());
    m_world->content().setRoot(m_options.contentRoot);
    m_physics = std::make_unique<physics::PhysicsWorld>();
    m_physics->attach(*m_world);
    // For the frame benchmark's breakdown the world steps physics through a timer instead; other runs read
    // no clock in a step.
    if (m_options.benchFrames > 0) {
        m_timedPhysics = std::make_unique<TimedStep>(*m_physics);
        // attach() has already made physics a step system of the world. Taking it out before the
        // timer goes in keeps physics from being stepped twice, as the timer steps the same
        // object.
        m_world->removeStepSystem(m_physics.get());
        m_world->addStepSystem(m_timedPhysics.get());
    }
    // A given seed wins, 0 included. Without one a headless run takes 1, so its random draws start
    // the same way each time, and a window asks random_device. The value is logged, so passing it
    // to --seed starts a later run from the same seed.
    const std::uint64_t seed = m_options.seed ? *m_options.seed : m_options.headless ? 1 : std::random_device{}();
    m_world->random().seed(seed);
    m_log.debug("Random seed " + std::to_string(seed));
    for (auto& notice : m_startNotices) m_world->notices().post(std::move(notice));
    game::bindWorld(*m_world);
    m_world->setSubsystem<engine::PlayerOptions>(m_playerOptions.get());
    m_navigation = std::make_unique<engine::UiNavigation>(*m_world);
    m_navigation->setPressable(
        [](const engine::Component& c) { return dynamic_cast<const vehiclekit::PedalControl*>(&c) != nullptr; });
    m_world->setSubsystem<engine::UiNavigation>(m_navigation.get());
    if (m_options.watch) game::watchLevels(*m_world);
}

std::vector<std::string> GameApp::openedLinks() const {
    return m_recording ? m_recording->opened : std::vector<std::string>{};
}

bool GameApp::hasScene(const std::string& name) const {
    return engine::SceneCatalog(m_options.contentRoot).contains(name);
}

// A name from --scene is returned without checking that it exists. The built-in names are tried in
// turn, and one whose file is absent is passed over.
std::string GameApp::firstScene() const {
    if (!m_options.scene.empty()) return m_options.scene;
    if (!m_options.skipSplash && hasScene("Splash")) return "Splash";
    if (hasScene("VelUser")) return "VelUser";
    if (hasScene(kEngineDemo)) return kEngineDemo;
    return {};
}

double GameApp::simulationSeconds() const { return m_timedPhysics ? m_timedPhysics->spent() : 0; }

void GameApp::frame(double realSeconds) {
    // A headless run lays its UI out for the reference window; a window sets its own size each frame.
    if (m_options.headless) {
        // A visible banner takes a strip of the 1280x720 screen away from the layout; otherwise
        // the strip is 0.
        const bool banner = m_ads->banner().visible;
        m_navigation->setScreen(engine::Screen{1280, 720, banner ? engine::bannerStrip(1280, 720) : 0});
    }
    // Navigation goes before the world, so components run with this frame's focus. The ads go
    // last, since their clock reads the world's time and should see the frame just played.
    m_navigation->update(m_world->controls());
    m_world->frame(realSeconds);
    m_ads->advance(realSeconds);
}
