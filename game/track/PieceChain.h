#pragma once
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// On a level piece's prototype: reference fields of the piece's own components that name the next copy of
/// the same piece along the course. The level builder points each listed field of a copy at the copy that
/// follows it in the level (the last copy's are left empty), so the copies of a level form a chain of their
/// own: each checkpoint names the next one to reveal. A field a prototype points at itself needs no entry:
/// every copy's reference to its own prototype is a reference to itself.
class PieceChain : public engine::Component {
public:
    /// "Component.field" entries, each an object-reference field of a component on this object:
    /// ["cpgetter.NExtcp", "checpoint.nxt"].
    std::vector<std::string> next;

    /// Points every listed field at `following`, the next copy along the course (null: none follows).
    void link(engine::GameObject* following) const;

    std::vector<engine::FieldProblem> validate() const;
    static void reflect(engine::TypeBuilder<PieceChain>& t);
};

} // namespace game
