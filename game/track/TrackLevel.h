#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
struct FieldProblem;
}

namespace game {

struct LevelLayout;

/// A level of the game, on a level object (/Levels/MegaRamps/Level01, ...): its course is read from a level
/// file and built under the object when the object is first activated, so a scene holds every level but
/// builds only the one played. A scene whose level file has a problem does not load: the scene load reads
/// the file and reports each problem with its file, line and piece.
class TrackLevel : public engine::Component {
public:
    /// The level file, relative to the content folder: "levels/megaramps1.lvl".
    std::string file;

    /// The laid-out level (track, behaviour pieces, route), read now if it has not been; null when the file
    /// has problems. A level keeps its layout from then on; the scene load's check keeps only the problems.
    const LevelLayout* layout() const;
    /// The same, shared: whoever drives the level keeps the layout it drives alive across a rebuild.
    std::shared_ptr<const LevelLayout> sharedLayout() const;
    /// Counts the rebuilds of the course since it was first built.
    int revision() const { return m_revision; }

    /// What a fresh look at the level file found.
    struct FileCheck {
        bool changed = false;              ///< the text differs from what was last looked at
        std::vector<std::string> problems; ///< the changed text's problems; empty when it reads clean
    };
    /// Reads the level file again. A changed text that reads clean replaces the built course with the new
    /// one (in place, under the same object); a text with problems leaves the course as it stands.
    FileCheck checkFile();
    /// True once the course stands in the scene.
    bool built() const { return static_cast<bool>(m_course); }

    std::vector<engine::FieldProblem> validate() const;
    static void reflect(engine::TypeBuilder<TrackLevel>& t);

protected:
    void onCreate() override;

private:
    /// Reads and lays out the file (`keep`: and holds the layout); the problems found, in the form
    /// "file:line: piece: message". A text read before is not laid out again while some level holds it.
    std::vector<std::string> load(bool keep) const;
    /// Builds the course of the layout held under this object, and keeps that layout as the last built.
    void buildCourse();

    mutable std::shared_ptr<const LevelLayout> m_layout;
    mutable std::string m_builtText; ///< the text m_layout was read from
    std::string m_seenText;          ///< the text checkFile last looked at
    engine::Ref<engine::GameObject> m_course;
    int m_revision = 0;
};

} // namespace game
