#include "game/track/TrackLevel.h"

#include <unordered_map>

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

namespace {

/// A level file as last read this run: its problems, and its layout for as long as a level holds it (a
/// scene checks every level but builds one; the others' layouts need not stay).
struct ReadFile {
    std::string text;
    bool read = false;
    std::weak_ptr<const LevelLayout> layout;
    std::vector<std::string> problems;
};

/// The level files read this run, by content folder and name: the level objects of a scene share a few
/// files, so a scene load checks each once. A file whose text has changed is read again. Main thread only.
std::unordered_map<std::string, ReadFile>& readFiles() {
    static std::unordered_map<std::string, ReadFile> files;
    return files;
}

/// The layout last built, kept past its level: playing a level again (a restart, the next scene load) finds
/// it laid out.
std::shared_ptr<const LevelLayout>& lastBuilt() {
    static std::shared_ptr<const LevelLayout> layout;
    return layout;
}

} // namespace

std::vector<std::string> TrackLevel::load(bool keep) const {
    if (file.empty()) return {"names no level file"};
    std::string text, error;
    if (!world().content().read(file, text, error)) return {error};
    ReadFile& known = readFiles()[world().content().root() + "\n" + file];
    std::shared_ptr<const LevelLayout> layout = known.text == text && known.read ? known.layout.lock() : nullptr;
    if (!layout && (known.text != text || !known.read || (keep && known.problems.empty()))) {
        LevelReadResult read = readLevel(text, file);
        known = {std::move(text), true, {}, {}};
        for (const LevelError& e : read.errors) known.problems.push_back(e.toString());
        if (read.layout) layout = std::make_shared<const LevelLayout>(std::move(*read.layout));
        known.layout = layout;
    }
    if (keep) {
        m_layout = layout;
        m_builtText = known.text;
    }
    return known.problems;
}

const LevelLayout* TrackLevel::layout() const { return sharedLayout().get(); }

std::shared_ptr<const LevelLayout> TrackLevel::sharedLayout() const {
    if (!m_layout) load(true);
    return m_layout;
}

std::vector<engine::FieldProblem> TrackLevel::validate() const {
    std::vector<engine::FieldProblem> out;
    for (std::string& problem : load(false)) out.push_back({"file", std::move(problem)});
    return out;
}

TrackLevel::FileCheck TrackLevel::checkFile() {
    FileCheck check;
    std::string text, error;
    if (!world().content().read(file, text, error)) text = "\n" + error; // a file gone is a change too
    if (text == m_seenText || (m_seenText.empty() && text == m_builtText)) return check;
    m_seenText = text;
    check.changed = true;
    if (text == m_builtText && m_course) return check; // back to the course that stands
    const std::shared_ptr<const LevelLayout> before = m_layout;
    const std::string builtBefore = m_builtText;
    check.problems = load(true);
    if (!check.problems.empty() || !m_layout) { // the level that stands stays
        m_layout = before;
        m_builtText = builtBefore;
        return check;
    }
    if (!m_course || m_layout == before) return check;
    world().destroyImmediate(*m_course);
    buildCourse();
    ++m_revision;
    return check;
}

void TrackLevel::onCreate() {
    if (!m_layout) {
        for (const std::string& problem : load(true)) world().log().error(describe() + ": " + problem);
        if (!m_layout) return world().log().error(describe() + ": the level is not built");
    }
    buildCourse();
    world().log().debug("level built: " + file);
}

void TrackLevel::buildCourse() {
    m_course = &buildLevel(world(), *m_layout, gameObject());
    lastBuilt() = m_layout;
}

} // namespace game
