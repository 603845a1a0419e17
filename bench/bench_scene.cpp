// Scene loading: the shipped menu, and files near the loader's limits. Loading should cost time and memory in
// proportion to what the file holds: many references to many siblings must not cost their product.
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/JsonSceneSource.h"
#include "tests/support/TempDir.h"

namespace {

/// A list of objects, as a level's pieces or a menu's buttons are.
class Links : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> items;
    static void reflect(engine::TypeBuilder<Links>& t) { t.field("items", &Links::items); }
};

/// The game's own world (every registered type, and Links) on a data directory of its own.
struct Game {
    testsupport::TempDir dir{"bench"};
    std::unique_ptr<GameApp> app;

    Game() {
        CommandLine options;
        options.headless = true;
        options.dataDir = dir.path().string();
        std::ostringstream err;
        app = GameApp::create(options, err, [](engine::TypeRegistry& types) { types.add<Links>("Links"); });
    }
};

void load(benchmark::State& state, const std::string& text,
          const engine::JsonSceneSource::IncludeReader& includes = {}) {
    Game game;
    if (!game.app) {
        state.SkipWithError("the game could not be built");
        return;
    }
    std::size_t objects = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<engine::Diagnostic> problems;
        if (!engine::JsonSceneSource::parseText(game.app->world(), "scenes/B.json", text, roots, problems, includes)) {
            state.SkipWithError(problems.empty() ? "failed" : problems.front().toString().c_str());
            return;
        }
        objects = roots.size();
    }
    state.counters["roots"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_LoadMenuScene(benchmark::State& state) {
    std::ifstream in(std::string(STUNTFALL_CONTENT) + "/scenes/VelUser.json");
    std::stringstream text;
    text << in.rdbuf();
    load(state, text.str());
}

// 10,000 sibling objects, each named by 40 lists: 400,000 references.
void BM_LoadManyLinks(benchmark::State& state) {
    load(state, R"js({"objects": [{"name": "B{i}", "repeat": {"count": 10000}},
        {"name": "L{i}", "repeat": {"count": 40}, "components": [{"type": "Links", "fields": {
            "items": {"each": "/B{i}", "count": 10000}}}]}]})js");
}

// Objects nested as deep as a scene may nest them.
void BM_LoadDeepestNesting(benchmark::State& state) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < 48; ++i) text += (i ? ", \"children\": [" : "") + std::string("{\"name\": \"L\"");
    for (int i = 0; i < 48; ++i) text += i + 1 < 48 ? "}]" : "}";
    load(state, text + "]}");
}

/// Serves files from memory, by name.
engine::JsonSceneSource::IncludeReader serve(std::map<std::string, std::string> files) {
    return [files = std::move(files)](const std::string& name) -> std::optional<std::string> {
        auto it = files.find(name);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

// A file of 20 objects included by each of 1,000 copies: 21,000 objects from one file read once.
void BM_LoadIncludeInRepeat(benchmark::State& state) {
    load(state, R"js({"objects": [{"name": "Lot{i}", "repeat": {"count": 1000},
        "children": [{"include": "parts/car.json"}]}]})js",
         serve({{"parts/car.json", R"js({"objects": [{"name": "Part{i}", "repeat": {"count": 20}}]})js"}}));
}

// Thirty includes of the next file on each of seven levels (30^7 entries from a few KB), refused.
void BM_RefuseIncludeFanOut(benchmark::State& state) {
    std::map<std::string, std::string> files{{"f7.json", R"js({"objects": []})js"}};
    for (int level = 0; level < 7; ++level) {
        std::string text = "{\"objects\": [";
        for (int k = 0; k < 30; ++k)
            text += (k ? ", " : "") + std::string("{\"include\": \"f") + std::to_string(level + 1) + ".json\"}";
        files["f" + std::to_string(level) + ".json"] = text + "]}";
    }
    const auto includes = serve(std::move(files));
    Game game;
    for (auto _ : state) {
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<engine::Diagnostic> problems;
        if (engine::JsonSceneSource::parseText(game.app->world(), "scenes/B.json",
                                               R"js({"objects": [{"include": "f0.json"}]})js", roots, problems,
                                               includes))
            state.SkipWithError("the fan-out loaded");
    }
}

} // namespace

BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadManyLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDeepestNesting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadIncludeInRepeat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseIncludeFanOut)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
