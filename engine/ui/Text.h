#pragma once
#include "engine/reflect/TypeRegistry.h"

namespace engine {

/// A text label; drawn in its object's RectLayout, or in the world when `worldSpace` is set.
class Text : public Component {
public:
    std::string text;
    int fontSize = 28; ///< px on the reference screen
    Colour colour{1, 1, 1, 1};
    int alignment = 1;       ///< 0 left, 1 centre, 2 right
    bool worldSpace = false; ///< a 3D text at the object's position, facing the camera

    const std::string& getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }

    static void reflect(TypeBuilder<Text>& t) {
        t.field("text", &Text::text);
        t.field("fontSize", &Text::fontSize).range(1, 400);
        t.field("colour", &Text::colour);
        t.field("alignment", &Text::alignment).range(0, 2);
        t.field("worldSpace", &Text::worldSpace);
    }
};

} // namespace engine
