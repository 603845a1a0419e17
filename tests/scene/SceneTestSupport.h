#pragma once
// Test components that cover every kind of reflected field and operation argument, and a fixture that
// builds scenes from JSON text.
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"

namespace scenetest {

using namespace engine;

/// What bound calls do to it: counts and remembers the last argument of each kind.
class Counter : public Component {
public:
    int hits = 0;
    int lastInt = 0;
    float lastFloat = 0;
    std::string lastText;

    static void reflect(TypeBuilder<Counter>& t) {
        t.field("hits", &Counter::hits);
        t.op("Hit", &Counter::hit);
        t.op("Add", &Counter::add);
        t.op("Scale", &Counter::scale);
        t.op("Say", &Counter::say);
    }

    void hit() { ++hits; }
    void add(int n) { lastInt = n; }
    void scale(float f) { lastFloat = f; }
    void say(std::string s) { lastText = std::move(s); }
};

/// A Counter by inheritance: finds and bound calls naming Counter reach it.
class FancyCounter : public Counter {
public:
    bool fancy = false;
    static void reflect(TypeBuilder<FancyCounter>& t) {
        t.inherit<Counter>();
        t.field("fancy", &FancyCounter::fancy);
    }
};

/// Every field kind, single and as arrays, with ranges, a fixed length and an accessor pair.
class Probe : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset{0};
    Colour tint;
    int level = 1;   ///< 0..3
    float ratio = 0; ///< 0..1
    int limit = 10;  ///< caps `value`
    Ref<GameObject> target;
    Ref<Counter> counter;
    ActionBinding call;
    std::vector<int> numbers;
    std::vector<float> weights; ///< exactly 3
    std::vector<std::string> names;
    std::vector<Vec3> points;
    std::vector<Ref<GameObject>> items;
    std::vector<Ref<Counter>> counters;
    std::vector<ActionBinding> calls;

    int value() const { return m_value; }
    void setValue(int v) { m_value = v < limit ? v : limit; }

    /// Whether the references were in place when onCreate ran.
    bool targetSetAtCreate = false;
    std::vector<std::string> events;

    static void reflect(TypeBuilder<Probe>& t) {
        t.field("flag", &Probe::flag);
        t.field("count", &Probe::count);
        t.field("speed", &Probe::speed);
        t.field("label", &Probe::label);
        t.field("offset", &Probe::offset);
        t.field("tint", &Probe::tint);
        t.field("level", &Probe::level).range(0, 3);
        t.field("ratio", &Probe::ratio).range(0, 1);
        t.field("limit", &Probe::limit).min(0);
        t.property("value", &Probe::value, &Probe::setValue);
        t.field("target", &Probe::target);
        t.field("counter", &Probe::counter);
        t.field("call", &Probe::call);
        t.field("numbers", &Probe::numbers);
        t.field("weights", &Probe::weights).length(3);
        t.field("names", &Probe::names);
        t.field("points", &Probe::points);
        t.field("items", &Probe::items);
        t.field("counters", &Probe::counters);
        t.field("calls", &Probe::calls);
    }

protected:
    void onCreate() override {
        targetSetAtCreate = target.get() != nullptr;
        events.push_back("create");
    }
    void onEnable() override { events.push_back("enable"); }
    void onStart() override { events.push_back("start"); }

private:
    int m_value = 0;
};

/// A type with its own check of its values, beyond what ranges say.
class Box : public Component {
public:
    Vec3 size{0}; ///< m; a box needs every side, so the default fails the check

    std::vector<FieldProblem> check() const {
        if (size.x > 0 && size.y > 0 && size.z > 0) return {};
        return {{"size", "every side must be above 0 m"}};
    }
    static void reflect(TypeBuilder<Box>& t) {
        t.field("size", &Box::size);
        t.validate(&Box::check);
    }
};

inline void registerTestTypes(TypeRegistry& types) {
    registerEngineTypes(types);
    types.add<Counter>("Counter");
    types.add<FancyCounter>("FancyCounter");
    types.add<Probe>("Probe");
    types.add<Box>("Box");
}

/// Scenes served from text by name, as files would be.
class TextScenes : public SceneSource {
public:
    std::map<std::string, std::string> texts;
    bool build(World& world, const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
               std::vector<Diagnostic>& diagnostics) override {
        auto it = texts.find(name);
        if (it == texts.end()) return false;
        return JsonSceneSource::parseText(world, "scenes/" + name + ".json", it->second, roots, diagnostics);
    }
};

class SceneTest : public testing::Test {
protected:
    SceneTest() {
        registerTestTypes(types);
        world.setSceneSource(&scenes);
    }

    /// Loads text as scene `name` into the world; fails the test with the diagnostics when it does not load.
    void loadClean(const std::string& name, const std::string& text) {
        scenes.texts[name] = text;
        std::vector<Diagnostic> problems;
        const bool ok = world.loadSceneNow(name, &problems);
        std::string all;
        for (auto& d : problems) all += d.toString() + "\n";
        ASSERT_TRUE(ok) << all;
    }

    /// Every diagnostic of building text, as "file:line: /Path: Component.field: message".
    std::vector<std::string> problemsOf(const std::string& text) {
        std::vector<std::unique_ptr<GameObject>> roots;
        std::vector<Diagnostic> problems;
        const bool ok = JsonSceneSource::parseText(world, "scenes/T.json", text, roots, problems);
        std::vector<std::string> out;
        for (auto& d : problems) out.push_back(d.toString());
        EXPECT_EQ(ok, problems.empty());
        if (!ok) { EXPECT_TRUE(roots.empty()) << "a failed build handed out objects"; }
        return out;
    }

    GameObject& at(const std::string& path) {
        GameObject* o = world.findPath(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }

    Log log;
    MemoryStore store;
    RecordingPlatform platform;
    TypeRegistry types;
    World world{types, Services{log, store, platform}};
    TextScenes scenes;
};

/// Builds scenes that include files served from text by name, as a content root would.
class SceneIncludeTest : public SceneTest {
protected:
    std::map<std::string, std::string> files;
    std::map<std::string, int> reads; ///< how often each file was asked for

    bool build(const std::string& text, std::vector<std::unique_ptr<GameObject>>& roots,
               std::vector<std::string>& problems) {
        std::vector<Diagnostic> found;
        const JsonSceneSource::IncludeReader reader = [this](const std::string& name) -> std::optional<std::string> {
            ++reads[name];
            auto it = files.find(name);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        const bool ok = JsonSceneSource::parseText(world, "scenes/T.json", text, roots, found, reader);
        for (auto& d : found) problems.push_back(d.toString());
        return ok;
    }
    std::vector<std::string> includeProblems(const std::string& text) {
        std::vector<std::unique_ptr<GameObject>> roots;
        std::vector<std::string> problems;
        EXPECT_FALSE(build(text, roots, problems));
        EXPECT_TRUE(roots.empty());
        return problems;
    }
};

} // namespace scenetest
