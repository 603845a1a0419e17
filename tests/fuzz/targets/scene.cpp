// The scene loader: any bytes as a scene file build a scene or give located diagnostics, quickly, in
// memory in proportion to the file. What follows the first form feed (a byte JSON text never holds) is
// a second file, the one every include reads, whatever it names: includes of includes, cycles and
// includes within repeats all come from two documents.
// seeds: content/scenes tests/content/scenes
#include "app/TypeRegistration.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/JsonSceneSource.h"
#include "engine/store/MemoryStore.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

/// Every type a shipped scene may name, registered once.
struct Game {
    engine::Log log;
    engine::MemoryStore store;
    engine::RecordingPlatform platform;
    engine::TypeRegistry types;
    engine::World world;
    Game() : world((registerAllTypes(types), types), engine::Services{log, store, platform}) {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    const std::string_view input = fuzz::text(data, size);
    const std::size_t split = input.find('\f');
    const std::string_view scene = input.substr(0, split);
    std::optional<std::string> included;
    if (split != std::string_view::npos) included = std::string(input.substr(split + 1));
    const engine::JsonSceneSource::IncludeReader includes = [&](const std::string&) { return included; };
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    std::vector<engine::Diagnostic> diagnostics;
    const bool built =
        engine::JsonSceneSource::parseText(game.world, "scenes/F.json", scene, roots, diagnostics, includes);
    if (built != diagnostics.empty() || (!built && !roots.empty())) __builtin_trap(); // half a scene, or no reason
    return 0;
}
