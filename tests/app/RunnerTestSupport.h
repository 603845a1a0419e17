#pragma once
// A headless run in-process: a fresh content root and data directory, scenes written by the test, a probe
// component with operations that reach every service, and the run's exit code and output.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "tests/support/TempDir.h"

namespace apptest {

/// Every operation reaches one service or one piece of the world, so scripts can check what the runner sees.
class RunnerProbe : public engine::Component {
public:
    int count = 0;
    int frames = 0;    ///< every-frame calls so far
    int quitAfter = 0; ///< > 0: asks to quit on that frame
    float amount = 0;
    float throttle = 0;  ///< the "throttle" control, read every frame
    float autopilot = 0; ///< the "autopilot" control, read every frame
    std::string said;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::GameObject>> items;

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void SetAmount(float f) { amount = f; }
    void Say(std::string text) {
        said = text;
        world().log().debug(text);
    }
    void Track(std::string event) { world().services().analytics->logEvent(event); }
    void Banner(int placement) { world().services().ads->showBanner(placement); }
    void Open(std::string url) { world().services().platform.openUrl(url); }
    void SlowDown(float scale) { world().time().setTimeScale(scale); }
    void Roll() { world().store().setInt("roll", world().random().range(0, 1000000)); }
    void Load(std::string scene) { world().loadScene(scene); }
    void Fail() { throw std::runtime_error("probe failure"); }

    static void reflect(engine::TypeBuilder<RunnerProbe>& t) {
        t.field("count", &RunnerProbe::count);
        t.field("frames", &RunnerProbe::frames);
        t.field("quitAfter", &RunnerProbe::quitAfter);
        t.field("amount", &RunnerProbe::amount).range(-100, 100);
        t.field("throttle", &RunnerProbe::throttle);
        t.field("autopilot", &RunnerProbe::autopilot);
        t.field("said", &RunnerProbe::said);
        t.field("target", &RunnerProbe::target);
        t.field("button", &RunnerProbe::button);
        t.field("items", &RunnerProbe::items);
        t.op("Bump", &RunnerProbe::Bump);
        t.op("Add", &RunnerProbe::Add);
        t.op("SetAmount", &RunnerProbe::SetAmount);
        t.op("Say", &RunnerProbe::Say);
        t.op("Track", &RunnerProbe::Track);
        t.op("Banner", &RunnerProbe::Banner);
        t.op("Open", &RunnerProbe::Open);
        t.op("SlowDown", &RunnerProbe::SlowDown);
        t.op("Roll", &RunnerProbe::Roll);
        t.op("Load", &RunnerProbe::Load);
        t.op("Fail", &RunnerProbe::Fail);
    }

protected:
    void onUpdate() override {
        ++frames;
        throttle = world().controls().get("throttle");
        autopilot = world().controls().get("autopilot");
        if (quitAfter > 0 && frames >= quitAfter) world().services().platform.quit();
    }
};

/// The probe scene: the probe with references into a small menu.
inline const char* kProbeScene = R"({"objects": [
  {"name": "Probe", "position": [1, 2.5, -3], "components": [{"type": "RunnerProbe", "fields": {
     "target": "/Canvas/Title", "button": "/Canvas/Play", "items": ["/Canvas/Title", "/Canvas/Volume"]}}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Title", "components": [{"type": "Text", "fields": {"text": "Main menu"}}]},
    {"name": "Play", "components": [{"type": "Button", "fields": {"onClick": ["/Probe:RunnerProbe.Bump"]}}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Button"}]},
    {"name": "Locked", "components": [{"type": "Button", "fields": {"interactable": false}}]},
    {"name": "Off", "components": [{"type": "Button", "enabled": false}]},
    {"name": "Volume", "components": [{"type": "Slider", "fields": {"maxValue": 10, "value": 5}}]},
    {"name": "Panel", "active": false}
  ]}
]})";

struct RunResult {
    int code = -1;
    std::string out, err;
};

/// A content root with the probe scene (and any the test adds) and a data directory, both removed at the end.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() {
        std::filesystem::create_directories(m_root / "content" / "scenes");
        writeScene("probe", kProbeScene);
        writeScene("probe_next", R"({"objects": [{"name": "Next"}]})");
    }

    void writeScene(const std::string& name, const std::string& json) {
        write("content/scenes/" + name + ".json", json);
    }
    std::string write(const std::string& relative, const std::string& text) {
        const auto path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string scriptPath() const { return (m_root / "test.stf").string(); }
    /// The "FILE:LINE: " prefix of the runner's messages about a line of the script.
    std::string at(int line) const { return scriptPath() + ":" + std::to_string(line) + ": "; }
    std::filesystem::path dataDir() const { return m_root / "data"; }

    /// Runs a script (written to test.stf) headless in the probe scene unless flags name another.
    RunResult run(const std::string& script, std::vector<std::string> flags = {}) {
        write("test.stf", script);
        return runWith(scriptPath(), std::move(flags));
    }

    RunResult runWith(const std::string& scriptArg, std::vector<std::string> flags) {
        std::vector<std::string> args = {"--headless", "--content", (m_root / "content").string(), "--data-dir",
                                         dataDir().string()};
        if (!scriptArg.empty()) args.insert(args.end(), {"--script", scriptArg});
        bool hasScene = false;
        for (auto& f : flags) hasScene = hasScene || f == "--scene";
        if (!hasScene) args.insert(args.end(), {"--scene", "probe"});
        args.insert(args.end(), flags.begin(), flags.end());
        ParsedCommandLine parsed = parseCommandLine(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        std::ostringstream out, err;
        RunResult r;
        r.code = runHeadless(parsed.options, out, err,
                             [](engine::TypeRegistry& types) { types.add<RunnerProbe>("RunnerProbe"); });
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    testsupport::TempDir m_dir{"app"};
    const std::filesystem::path& m_root = m_dir.path();
};

/// The lines of a text.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

} // namespace apptest
