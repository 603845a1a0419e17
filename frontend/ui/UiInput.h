#pragma once
// Pointer presses on the UI model, as on a phone: every finger (and the mouse) presses what is topmost
// under it. A button clicks when the pointer that pressed it is let go over it; sliders and scrollbars
// follow the pointer that holds them; on-screen controls of other packages stay held while their pointer is.
#include <cstdint>
#include <map>
#include <vector>

#include "frontend/ui/UiPainter.h"
#include "frontend/ui/UiTree.h"

struct ImDrawList;

namespace engine {
class Component;
}

namespace frontend {

/// A pointer this frame: the mouse (id 0), a finger, or a script's synthetic pointer.
struct Pointer {
    std::int64_t id = 0;
    engine::Vec2 position{0}; ///< window px
    bool down = false;
};

class UiPainter;

/// How a component of another package takes presses and looks (the vehicle package's pedals and steering).
struct PressHandler {
    bool (*accepts)(const engine::Component&) = nullptr;
    /// Whether it takes a press now (it is interactable).
    bool (*canPress)(const engine::Component&) = nullptr;
    /// Called every frame a pointer holds it (held true), and once when let go (held false). `at` is where
    /// the pointer is, as fractions of the element's rectangle (0,0 bottom left, may leave 0..1 when dragged off).
    void (*press)(engine::Component&, bool held, engine::Vec2 at) = nullptr;
    /// Draws it in its rectangle (window px; `scale` px per layout unit), held or not, its colours' alpha
    /// times `alpha` (as it fades in or out).
    void (*paint)(ImDrawList&, UiPainter&, const engine::Component&, const Rect& screen, float scale, bool held,
                  float alpha) = nullptr;
};

class UiInput {
public:
    void setHandlers(std::vector<PressHandler> handlers) { m_handlers = std::move(handlers); }
    /// Whether any handler accepts the component (for UiTree::gather).
    bool pressable(const engine::Component& c) const;
    /// The handler that accepts the component, or nullptr.
    const PressHandler* handlerFor(const engine::Component& c) const;

    /// Applies this frame's pointers to the UI gathered this frame.
    void update(const UiTree& tree, const std::vector<Pointer>& pointers);
    /// What to show as hovered and held.
    const PointerLook& look() const { return m_look; }

private:
    enum class Kind { None, Button, Slider, Scrollbar, Pressable };
    struct Hold {
        std::uint64_t object = 0;
        Kind kind = Kind::None;
        engine::Component* component = nullptr; ///< valid while the element is in the tree
    };

    Hold capture(const UiTree& tree, engine::Vec2 at) const;
    void drag(const UiElement& e, const Hold& hold, engine::Vec2 at);
    void release(const UiTree& tree, const Hold& hold, engine::Vec2 at, const UiElement* e);

    std::vector<PressHandler> m_handlers;
    std::map<std::int64_t, Hold> m_holds; ///< by pointer id
    PointerLook m_look;
};

} // namespace frontend
