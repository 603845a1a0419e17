#pragma once
// A game in a real window for the front end's tests: a world loaded from the test content's scenes, run by
// frontend::runWindowed under SDL's offscreen video driver (no display server needed), with a test's
// steps in place of an automation script.
#include <cctype>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "frontend/Host.h"
#include "sdk/ads/HouseAds.h"
#include "vehiclekit/PedalControl.h"
#include "vehiclekit/VehicleTypes.h"

namespace frontendtest {

/// One frame of a test: returns false once it has nothing more to do (the run then ends).
using Step = std::function<bool(int frame, frontend::FrameContext& ctx)>;

/// A host whose "script" is a test's Step; the run ends when the step says so.
class SteppedHost : public frontend::Host {
public:
    Step step;

    void beforeFrame(double, frontend::FrameContext& ctx) override {
        if (m_done) return;
        if (!step || !step(m_frame++, ctx)) m_done = true;
    }
    bool scriptRunning() const override { return !m_done; }
    std::optional<int> exitCode() const override { return m_done ? std::optional<int>(0) : std::nullopt; }

    /// Loads a scene now; fails the test with the diagnostics when it cannot.
    void load(const std::string& scene) {
        std::vector<engine::Diagnostic> problems;
        bool ok = world().loadSceneNow(scene, &problems);
        std::string text;
        for (auto& d : problems) text += d.toString() + "\n";
        ASSERT_TRUE(ok) << text;
    }

private:
    int m_frame = 0;
    bool m_done = false;
};

/// The engine's types (and the vehicle package's on-screen controls) over the test content's scenes.
class TestHost : public SteppedHost {
public:
    TestHost() : m_world(m_types, engine::Services{m_log, m_store, m_platform, nullptr, &m_ads, nullptr}) {
        engine::registerEngineTypes(m_types);
        vehiclekit::registerVehicleTypes(m_types);
        m_world.setSceneSource(&m_scenes);
    }

    engine::World& world() override { return m_world; }
    engine::AdsView* adsView() override { return &m_ads; }
    sdk::HouseAds& ads() { return m_ads; }
    engine::Log& log() { return m_log; }
    void frame(double realSeconds) override {
        m_world.frame(realSeconds);
        m_ads.advance(realSeconds);
    }

private:
    engine::Log m_log;
    engine::MemoryStore m_store;
    engine::RecordingPlatform m_platform;
    sdk::HouseAds m_ads;
    engine::TypeRegistry m_types;
    engine::JsonSceneSource m_scenes{STUNTFALL_TEST_CONTENT};
    engine::World m_world;
};

/// The whole game (every type, physics, the game's content) around a test's steps.
class GameHost : public SteppedHost {
public:
    GameHost(const std::string& dataDir) {
        CommandLine options;
        options.headless = true; // records links rather than opening them
        options.contentRoot = STUNTFALL_CONTENT;
        options.dataDir = dataDir;
        options.skipSplash = true;
        m_app = GameApp::create(options, std::cerr);
        EXPECT_TRUE(m_app);
    }
    engine::World& world() override { return m_app->world(); }
    engine::AdsView* adsView() override { return &m_app->ads(); }
    sdk::HouseAds& ads() { return m_app->ads(); }
    void frame(double realSeconds) override { m_app->frame(realSeconds); }

private:
    std::unique_ptr<GameApp> m_app;
};

/// Window options for a test: small, muted, no vsync, under the offscreen driver unless a test run asks
/// for another (SDL_VIDEODRIVER already set, as under xvfb-run).
inline frontend::WindowOptions testWindow(int width = 640, int height = 360) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    frontend::WindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    o.mute = true;
    return o;
}

/// A test-name form of a case description: its words run together ("on the button" -> "OnTheButton").
inline std::string caseName(const char* what) {
    std::string out;
    bool upper = true;
    for (const char* c = what; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

/// A fresh folder under the test's working directory.
std::string freshDir(const std::string& name);

} // namespace frontendtest
