#include "game/track/TrackLevel.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/track/LevelBuilder.h"
#include "game/track/LevelReader.h"

namespace game {

void TrackLevel::reflect(engine::TypeBuilder<TrackLevel>& t) {
    t.field("file", &TrackLevel::file);
    t.validate(&TrackLevel::validate);
}

std::vector<std::string> TrackLevel::load() const {
    if (file.empty()) return {"names no level file"};
    std::string text, error;
    if (!world().content().read(file, text, error)) return {error};
    LevelReadResult read = readLevel(text, file);
    std::vector<std::string> problems;
    for (const LevelError& e : read.errors) problems.push_back(e.toString());
    if (read.layout) m_layout = std::make_shared<const LevelLayout>(std::move(*read.layout));
    return problems;
}

std::vector<engine::FieldProblem> TrackLevel::validate() const {
    std::vector<engine::FieldProblem> out;
    for (std::string& problem : load()) out.push_back({"file", std::move(problem)});
    return out;
}

void TrackLevel::onCreate() {
    if (!m_layout) {
        for (const std::string& problem : load()) world().log().error(describe() + ": " + problem);
        if (!m_layout) return world().log().error(describe() + ": the level is not built");
    }
    m_course = &buildLevel(world(), *m_layout, gameObject());
    world().log().debug("level built: " + file);
}

} // namespace game
