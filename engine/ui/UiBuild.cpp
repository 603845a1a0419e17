/*
 * Creates UI objects under a parent and gives them their layout and components. The functions that
 * add a text or a control go through addUiObject, which creates the object in the parent's world
 * and positions it with place; they then add the component and fill in its fields. They return
 * that component, so the caller can go on configuring it.
 */
#include "engine/ui/UiBuild.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

void place(GameObject& object, const Placement& at) {
    auto* layout = object.getComponent<RectLayout>();
    if (!layout) layout = &object.addComponent<RectLayout>();
    // With both anchors equal the parent's span adds nothing, so size alone sets the width and
    // height.
    layout->anchorMin = layout->anchorMax = Vec3(at.anchor, 0);
    layout->pivot = Vec3(at.pivot, 0);
    layout->offset = Vec3(at.offset, 0);
    layout->size = Vec3(at.size, 0);
}

void stretchOver(GameObject& object) {
    auto* layout = object.getComponent<RectLayout>();
    if (!layout) layout = &object.addComponent<RectLayout>();
    layout->anchorMin = Vec3(0, 0, 0);
    layout->anchorMax = Vec3(1, 1, 0);
    layout->pivot = Vec3(0.5f, 0.5f, 0);
    layout->offset = Vec3(0);
    // Size is added to the anchor span, so zero leaves exactly the parent's rectangle; the default
    // 160 × 60 would overhang it by 80 px left and right and 30 px above and below.
    layout->size = Vec3(0);
}

GameObject& addUiObject(GameObject& parent, std::string name, const Placement& at) {
    GameObject& o = parent.world().createObject(std::move(name), &parent);
    place(o, at);
    return o;
}

Text& addText(GameObject& parent, std::string name, const Placement& at, std::string text, int fontSize, int alignment,
              Colour colour) {
    auto& t = addUiObject(parent, std::move(name), at).addComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.colour = colour;
    return t;
}

Button& addButton(GameObject& parent, std::string name, const Placement& at, std::string caption, int fontSize,
                  Colour face) {
    GameObject& o = addUiObject(parent, std::move(name), at);
    o.addComponent<Image>().colour = face;
    auto& button = o.addComponent<Button>();
    // The default placement is provisional: stretchOver replaces it, so that the caption covers
    // the whole face.
    Text& label = addText(o, "Caption", {}, std::move(caption), fontSize);
    stretchOver(label.gameObject());
    return button;
}

Button& addStyledButton(GameObject& parent, std::string name, const Placement& at, std::string label, std::string style,
                        std::string icon) {
    GameObject& o = addUiObject(parent, std::move(name), at);
    auto& button = o.addComponent<Button>();
    button.label = std::move(label);
    button.style = std::move(style);
    button.icon = std::move(icon);
    return button;
}

Slider& addSlider(GameObject& parent, std::string name, const Placement& at, float min, float max) {
    auto& s = addUiObject(parent, std::move(name), at).addComponent<Slider>();
    // The stored value stays 0 but reads clamped to the range: from 10 to 50 the slider starts at
    // 10.
    s.minValue = min;
    s.maxValue = max;
    s.wholeNumbers = true;
    return s;
}

} // namespace engine
