/*
 * Registers a button's fields for reflection, checks its theme names and carries out a press.
 * After the check in click, the onClick bindings go through runActions and the listeners follow,
 * both walked as copies.
 */
#include "engine/ui/Button.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/Actions.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Theme.h"

namespace engine {

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("label", &Button::label);
    t.field("onClick", &Button::onClick);
    t.field("style", &Button::style);
    t.field("icon", &Button::icon);
    t.validate(&Button::validate);
}

std::vector<FieldProblem> Button::validate() const {
    std::vector<FieldProblem> problems;
    checkThemeName(problems, "style", style, ThemeName::ButtonStyle);
    checkThemeName(problems, "icon", icon, ThemeName::Icon);
    return problems;
}

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A bound call may change or destroy this button: walk a copy.
    const std::vector<ActionBinding> calls = onClick;
    runActions(calls, world().log(), describe() + " click");
    // A listener may add listeners: walk a copy.
    auto listeners = m_listeners;
    for (auto& listener : listeners) {
        // Each listener has its own try, so one that throws a std::exception is logged and the
        // later ones still run.
        try {
            listener();
        } catch (const std::exception& e) { world().log().error(describe() + " click listener failed: " + e.what()); }
    }
    // True means the press was accepted, even if a listener failed.
    return true;
}

} // namespace engine
