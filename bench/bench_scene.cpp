// Scene loading: the shipped menu, and files near the loader's limits. Loading should cost time and memory in
// proportion to what the file holds: many references to many siblings must not cost their product.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/JsonSceneSource.h"

namespace {

/// A list of objects, as a level's pieces or a menu's buttons are.
class Links : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> items;
    static void reflect(engine::TypeBuilder<Links>& t) { t.field("items", &Links::items); }
};

/// The game's own world (every registered type, and Links) on a data directory of its own.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<GameApp> app;

    Game() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stuntfall-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        CommandLine options;
        options.headless = true;
        options.dataDir = dir.string();
        std::ostringstream err;
        app = GameApp::create(options, err, [](engine::TypeRegistry& types) { types.add<Links>("Links"); });
    }
    ~Game() {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void load(benchmark::State& state, const std::string& text) {
    Game game;
    if (!game.app) {
        state.SkipWithError("the game could not be built");
        return;
    }
    std::size_t objects = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        std::vector<engine::Diagnostic> problems;
        if (!engine::JsonSceneSource::parseText(game.app->world(), "scenes/B.json", text, roots, problems)) {
            state.SkipWithError(problems.empty() ? "failed" : problems.front().toString().c_str());
            return;
        }
        objects = roots.size();
    }
    state.counters["roots"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_LoadMenuScene(benchmark::State& state) {
    std::ifstream in(std::string(STUNTFALL_DEFAULT_CONTENT) + "/scenes/VelUser.json");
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

} // namespace

BENCHMARK(BM_LoadMenuScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadManyLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDeepestNesting)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
