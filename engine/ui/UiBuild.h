#pragma once
// Building UI objects in code, as a scene file would write them: an object under a parent with its
// RectLayout, then what it shows.
#include <string>

#include "engine/math/Math.h"

namespace engine {

class Button;
class GameObject;
class Slider;
class Text;

/// Where an element sits in its parent: anchored at one point (fractions of the parent, 0,0 at the bottom
/// left), placed there by its pivot plus an offset, of a fixed size (layout units).
struct Placement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0, 0};
    Vec2 size{100, 40};
};

/// A new active object under parent with a RectLayout placed so.
GameObject& addUiObject(GameObject& parent, std::string name, const Placement& at);
/// Stretches an object's RectLayout over its parent's whole rectangle.
void stretchOver(GameObject& object);
/// Places an object (adding its RectLayout if it has none).
void place(GameObject& object, const Placement& at);
/// A text label; alignment 0 left, 1 centre, 2 right.
Text& addText(GameObject& parent, std::string name, const Placement& at, std::string text, int fontSize,
              int alignment = 1, Colour colour = {1, 1, 1, 1});
/// A button with a coloured face and its caption as a Text child (so its size is the scene's to choose).
Button& addButton(GameObject& parent, std::string name, const Placement& at, std::string caption, int fontSize,
                  Colour face);
/// A button of a theme style (engine/ui/Theme.h) that draws its own label, with an icon before it ("" for none).
Button& addStyledButton(GameObject& parent, std::string name, const Placement& at, std::string label, std::string style,
                        std::string icon = "");
/// An interactable slider over a whole-number range.
Slider& addSlider(GameObject& parent, std::string name, const Placement& at, float min, float max);

} // namespace engine
