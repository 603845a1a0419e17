#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Component.h"

namespace engine {

/// A pressable control. Its click runs the calls bound in the scene file, then the listeners added in code.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<ActionBinding> onClick;
    std::string label; ///< drawn on the button when it has no Text child
    /// A button style (engine/ui/Theme.h) whose colours and shape it is drawn in; "" draws its Image's colour
    /// (a face of the "primary" style where it has no Image).
    std::string style;
    std::string icon; ///< a generated icon drawn before the label, or alone where there is none; "" for none

    /// Adds a click listener; it lives as long as the button.
    void addListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void removeAllListeners() { m_listeners.clear(); }

    /// A press as a player makes it: ignored unless active, enabled and interactable. Returns whether it ran.
    bool click();

    std::vector<FieldProblem> validate() const;
    static void reflect(TypeBuilder<Button>& t);

private:
    std::vector<std::function<void()>> m_listeners;
};

} // namespace engine
