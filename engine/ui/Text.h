#pragma once
#include <string>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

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

    static void reflect(TypeBuilder<Text>& t);
};

} // namespace engine
