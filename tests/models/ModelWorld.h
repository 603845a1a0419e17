#pragma once
// A small world for the engine's animation, audio and render models, built in code the way the scene
// loader builds one: objects first, fields set through the reflection tables, then installed.
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/store/MemoryStore.h"

namespace modeltest {

using namespace engine;

/// Records the operations that animation events call on it, with the game time of each call.
class Recorder : public Component {
public:
    struct Call {
        std::string op;
        double time;
        std::string arg;
    };
    std::vector<Call> calls;

    int count(const std::string& op) const {
        int n = 0;
        for (auto& c : calls) n += c.op == op;
        return n;
    }

    static void reflect(TypeBuilder<Recorder>& t) {
        t.op("Mark", &Recorder::mark);
        t.op("Other", &Recorder::other);
        t.op("Gear", &Recorder::gear);
        t.op("Boost", &Recorder::boost);
        t.op("Say", &Recorder::say);
    }

private:
    void record(std::string op, std::string arg = "") {
        calls.push_back({std::move(op), world().time().time(), std::move(arg)});
    }
    void mark() { record("Mark"); }
    void other() { record("Other"); }
    void gear(int n) { record("Gear", std::to_string(n)); }
    void boost(float f) { record("Boost", std::to_string(f)); }
    void say(std::string s) { record("Say", std::move(s)); }
};

class ModelWorld : public testing::Test {
protected:
    ModelWorld() {
        registerEngineTypes(types);
        types.add<Recorder>("Recorder");
    }

    /// An object not yet in the world, so components can be filled before their first activation.
    std::unique_ptr<GameObject> detached(std::string name) {
        return std::make_unique<GameObject>(world, std::move(name));
    }

    GameObject& child(GameObject& parent, std::string name) { return parent.adoptChild(detached(std::move(name))); }

    GameObject& install(std::unique_ptr<GameObject> root) {
        GameObject& r = *root;
        std::vector<std::unique_ptr<GameObject>> roots;
        roots.push_back(std::move(root));
        world.install(std::move(roots));
        return r;
    }

    /// Adds a component by its registered name and sets fields through its reflection table.
    template <class T>
    T& add(GameObject& o, std::vector<std::pair<std::string, Value>> fields = {}) {
        Component& c = o.addComponent(types.of<T>());
        for (auto& [name, value] : fields) {
            const FieldInfo* f = c.type().field(name);
            EXPECT_NE(f, nullptr) << name;
            if (f) f->set(c, value);
        }
        return static_cast<T&>(c);
    }

    static Value strings(std::vector<std::string> list) {
        ValueList out;
        for (auto& s : list) out.emplace_back(std::move(s));
        return Value(std::move(out));
    }

    /// Runs frames of `frame` real seconds for about `seconds` of real time.
    void run(double seconds, double frame = 1.0 / 60) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) world.frame(frame);
    }

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (auto& line : log.lines())
            if (line.channel == LogChannel::Error) out.push_back(line.text);
        return out;
    }

    TypeRegistry types;
    Log log;
    MemoryStore store;
    RecordingPlatform platform;
    World world{types, Services{log, store, platform}};
};

} // namespace modeltest
