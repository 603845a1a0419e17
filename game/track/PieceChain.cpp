/*
 * Resolves text entries of the form Component.field to reference fields on the same object, by
 * reflection. Validation and linking share one lookup, so an entry that validation reports is one
 * that linking skips. Nothing is cached: each call resolves the entries afresh.
 */
#include "game/track/PieceChain.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {

/// The component on `object` and its field that an entry "Component.field" names.
struct Target {
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
    std::string problem; ///< why the entry names no object-reference field; empty when it does
};

Target find(const engine::GameObject& object, const std::string& entry) {
    Target out;
    const std::size_t dot = entry.find('.');
    // Splits at the first dot and needs text on both sides: "a.b.c" looks for field "b.c" on
    // component "a".
    if (dot == std::string::npos || dot == 0 || dot + 1 == entry.size()) {
        out.problem = "\"" + entry + "\" is not Component.field";
        return out;
    }
    const std::string type = entry.substr(0, dot), name = entry.substr(dot + 1);
    // No early exit: with two components of the same type name, the last one is used.
    for (const auto& c : object.components())
        if (c->type().name == type) out.component = c.get();
    if (!out.component) {
        out.problem = "\"" + entry + "\": this object has no " + type;
        return out;
    }
    const engine::FieldInfo* field = out.component->type().field(name);
    if (field && field->type == engine::FieldType::ObjectRef && !field->isArray) out.field = field;
    else out.problem = "\"" + entry + "\": " + type + " has no object-reference field " + name;
    return out;
}

} // namespace

void PieceChain::reflect(engine::TypeBuilder<PieceChain>& t) {
    t.field("next", &PieceChain::next);
    t.validate(&PieceChain::validate);
}

std::vector<engine::FieldProblem> PieceChain::validate() const {
    std::vector<engine::FieldProblem> out;
    for (const std::string& entry : next) {
        Target target = find(gameObject(), entry);
        if (!target.problem.empty()) out.push_back({"next", std::move(target.problem)});
    }
    return out;
}

// A null `following` is still written, which empties the field rather than leaving its earlier
// value.
void PieceChain::link(engine::GameObject* following) const {
    for (const std::string& entry : next) {
        const Target target = find(gameObject(), entry);
        if (target.field)
            target.field->set(*target.component, engine::Value(engine::Ref<engine::GameObject>(following)));
    }
}

} // namespace game
