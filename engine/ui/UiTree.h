#pragma once
// The engine's UI model flattened for one window: every visible element of every canvas, in draw order,
// with the rectangle it lands on. The front end draws and presses it; focus, the way back and the layout
// check read it the same way in a headless run.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiLayout.h"

namespace engine {

class Button;
class Component;
class GameObject;
class Image;
class Scrollbar;
class Slider;
class Text;
class World;

/// One object of a canvas with what it draws and how it can be pressed.
struct UiElement {
    GameObject* object = nullptr;
    Rect screen;     ///< window px, top-left origin
    float scale = 1; ///< window px per layout unit of its canvas
    int depth = 0;   ///< draw order (later is on top)
    int parent = -1; ///< index of the nearest drawn ancestor in the list, -1 at a canvas
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    Scrollbar* scrollbar = nullptr;
    /// A component of another package that takes presses (an on-screen pedal or steering control).
    Component* pressable = nullptr;
    /// Whether a pointer stops here (the topmost such element under a pointer takes the press).
    bool blocksPointer() const { return image || button || slider || scrollbar || pressable; }
};

/// The UI of one frame, gathered from the world's canvases (highest sortOrder on top).
class UiTree {
public:
    /// Tells whether a component takes presses (filled in by the controls the front end knows).
    using PressableTest = bool (*)(const Component&);

    void gather(const World& world, const Screen& screen, PressableTest pressable = nullptr);
    void gather(const World& world, float windowWidth, float windowHeight, PressableTest pressable) {
        gather(world, Screen{windowWidth, windowHeight, 0}, pressable);
    }

    const std::vector<UiElement>& elements() const { return m_elements; }
    /// The element of an object, if it was gathered this frame.
    const UiElement* find(std::uint64_t objectId) const;
    /// Its index in elements(), or -1.
    int indexOf(std::uint64_t objectId) const;
    /// The topmost element under a window point that blocks pointers, or -1.
    int hit(Vec2 point) const;
    /// The element itself or its nearest ancestor that satisfies `takes`, or -1 (a press on a button's
    /// text goes to the button).
    template <class Pred>
    int bubble(int index, Pred takes) const {
        for (int i = index; i >= 0; i = m_elements[static_cast<size_t>(i)].parent)
            if (takes(m_elements[static_cast<size_t>(i)])) return i;
        return -1;
    }
    /// Whether element `inner` is `outer` or drawn inside it (a child, a grandchild, ...).
    bool within(int inner, int outer) const;
    /// Whether something drawn later that blocks pointers, is not inside it and is no control, lies over the
    /// element's centre: a dialog's backdrop over a panel, an opaque panel over the one below. (A control
    /// drawn over another overlaps it: both stay seen.)
    bool covered(int index) const;
    /// Texts drawn in the world (3D text) rather than on a canvas.
    const std::vector<Text*>& worldTexts() const { return m_worldTexts; }

private:
    void visit(GameObject& object, const Rect& parentLayout, const CanvasFit& fit, int parent, PressableTest pressable);

    std::vector<UiElement> m_elements;
    std::unordered_map<std::uint64_t, size_t> m_byObject;
    std::vector<Text*> m_worldTexts;
};

} // namespace engine
