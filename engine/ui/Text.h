#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// A text label; drawn in its object's RectLayout, or in the world when `worldSpace` is set.
class Text : public Component {
public:
    std::string text;
    int fontSize = 28; ///< px on the reference screen
    std::string style; ///< a step of the type scale (engine/ui/Theme.h) used instead of `fontSize`; "" keeps it
    Colour colour{1, 1, 1, 1};
    std::string role;        ///< a palette role used instead of `colour`; "" keeps `colour`
    int alignment = 1;       ///< 0 left, 1 centre, 2 right
    bool worldSpace = false; ///< a 3D text at the object's position, facing the camera

    const std::string& getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }

    /// The size it is drawn at, px on the reference screen: its style's, else `fontSize`.
    float size() const;
    /// The colour it is drawn in: its palette role's, else `colour`.
    Colour paint() const;

    std::vector<FieldProblem> validate() const;
    static void reflect(TypeBuilder<Text>& t);
};

} // namespace engine
