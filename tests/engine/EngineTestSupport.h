#pragma once
// A headless world built in code, small probe components, and a scene source that builds scenes from
// functions: the shared ground of the engine core's tests.
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneSource.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Routine.h"

namespace enginetest {

using namespace engine;

/// Lifecycle events of every Probe, in the order they happened: "label.create", "label.update", ...
inline std::vector<std::string>* g_journal = nullptr;

/// Records each callback it gets in the journal and counts its ticks.
struct Probe : Component {
    std::string label = "Probe";
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    float lastFixedDelta = -1; ///< deltaTime seen inside the last physics step (s)

    static void reflect(TypeBuilder<Probe>& t) { t.field("label", &Probe::label); }

    void note(const char* what) const {
        if (g_journal) g_journal->push_back(label + "." + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        ++updates;
        note("update");
    }
    void onFixedUpdate() override {
        ++fixedUpdates;
        lastFixedDelta = world().time().deltaTime();
        note("fixed");
    }
    void onLateUpdate() override {
        ++lateUpdates;
        note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

/// Runs whatever the test hands it in its callbacks (each one optional).
struct Hook : Component {
    std::function<void(Hook&)> update, late, enable, create;
    static void reflect(TypeBuilder<Hook>&) {}
    void onCreate() override {
        if (create) create(*this);
    }
    void onEnable() override {
        if (enable) enable(*this);
    }
    void onUpdate() override {
        if (update) update(*this);
    }
    void onLateUpdate() override {
        if (late) late(*this);
    }
};

/// Reflected fields of every kind that an object copy must carry over or remap.
struct Linker : Component {
    int number = 0;
    float amount = 0;
    std::string text;
    Vec3 offset{0};
    Ref<GameObject> target;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> targets;

    static void reflect(TypeBuilder<Linker>& t) {
        t.field("number", &Linker::number);
        t.field("amount", &Linker::amount);
        t.field("text", &Linker::text);
        t.field("offset", &Linker::offset);
        t.field("target", &Linker::target);
        t.field("probe", &Linker::probe);
        t.field("targets", &Linker::targets);
    }
};

/// Public operations that bound calls reach; records each call as "name(arg)".
struct Recorder : Component {
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit()"); }
    void Pick(int i) { calls.push_back("Pick(" + std::to_string(i) + ")"); }
    void Level(float f) { calls.push_back("Level(" + std::to_string(f) + ")"); }
    static void reflect(TypeBuilder<Recorder>& t) {
        t.op("Hit", &Recorder::Hit);
        t.op("Pick", &Recorder::Pick);
        t.op("Level", &Recorder::Level);
    }
};

/// A component with no callbacks at all: only a host for delayed calls and routines.
struct Host : Component {
    static void reflect(TypeBuilder<Host>&) {}
};

/// Routines for the tests. Plain functions, not lambdas: a coroutine's parameters are copied into its frame,
/// a lambda's captures are not.
inline std::string stamp(const World& w, const std::string& tag) {
    return tag + "@" + std::to_string(w.time().frameCount());
}

/// Notes "tag:begin@frame", waits, notes "tag:end@frame".
inline Routine waitThenNote(std::vector<std::string>* trace, const World* w, Wait wait, std::string tag) {
    trace->push_back(stamp(*w, tag + ":begin"));
    co_await wait;
    trace->push_back(stamp(*w, tag + ":end"));
}

inline void registerTestTypes(TypeRegistry& types) {
    types.add<Probe>("Probe");
    types.add<Hook>("Hook");
    types.add<Linker>("Linker");
    types.add<Recorder>("Recorder");
    types.add<Host>("Host");
}

/// Builds scenes by name from functions the test supplies; an unknown name fails like a missing file.
class FunctionScenes : public SceneSource {
public:
    using Builder = std::function<bool(World&, std::vector<std::unique_ptr<GameObject>>&, std::vector<Diagnostic>&)>;
    std::map<std::string, Builder> scenes;

    bool build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
               std::vector<Diagnostic>& diagnostics) override {
        auto it = scenes.find(name);
        if (it == scenes.end()) {
            diagnostics.push_back({name + ".json", {}, {}, "no such scene"});
            return false;
        }
        return it->second(world, roots, diagnostics);
    }
};

/// A world with a memory store, a recording platform and the test component types.
class WorldTest : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60; ///< s

    WorldTest() : store(log), world(types, Services{log, store, platform}) {
        engine::registerEngineTypes(types);
        registerTestTypes(types);
        g_journal = &journal;
        world.setSceneSource(&scenes);
    }
    ~WorldTest() override { g_journal = nullptr; }

    void frames(int n, double realSeconds = kFrame) {
        for (int i = 0; i < n; ++i) world.frame(realSeconds);
    }

    GameObject& make(std::string name, GameObject* parent = nullptr) {
        return world.createObject(std::move(name), parent);
    }

    /// An object not yet in the world, for building trees to install or to return from a scene source.
    std::unique_ptr<GameObject> detached(std::string name) {
        return std::make_unique<GameObject>(world, std::move(name));
    }

    Probe& probe(GameObject& o, std::string label) {
        auto& p = o.addComponent<Probe>();
        p.label = std::move(label);
        return p;
    }

    /// Journal entries since the last take, keeping only those whose event is one of kinds (all when empty).
    std::vector<std::string> take(std::initializer_list<std::string_view> kinds = {}) {
        std::vector<std::string> out;
        for (auto& e : journal) {
            const std::string_view event = std::string_view(e).substr(e.find('.') + 1);
            bool keep = kinds.size() == 0;
            for (auto k : kinds) keep = keep || event == k;
            if (keep) out.push_back(e);
        }
        journal.clear();
        return out;
    }

    int errorLines() const {
        int n = 0;
        for (auto& line : log.lines()) n += line.channel == LogChannel::Error;
        return n;
    }

    Log log;
    MemoryStore store;
    RecordingPlatform platform;
    TypeRegistry types;
    FunctionScenes scenes;
    std::vector<std::string> journal;
    World world;
};

} // namespace enginetest
