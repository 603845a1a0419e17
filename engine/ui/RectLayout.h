#pragma once
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// Root of a screen-space UI tree. Layout units are pixels of a reference screen that the front end scales
/// to the window (the game is laid out for a phone in landscape).
class Canvas : public Component {
public:
    int referenceWidth = 1280; ///< px
    int referenceHeight = 720; ///< px
    int sortOrder = 0;         ///< higher canvases draw on top

    static void reflect(TypeBuilder<Canvas>& t);
};

/// Where a UI element sits inside its parent's rectangle: anchors as fractions of the parent (x, y; 0,0 is
/// the bottom left), an offset from the anchor point in px, a size in px (added to the anchor span), and
/// the pivot the offset places.
class RectLayout : public Component {
public:
    Vec3 anchorMin{0.5f, 0.5f, 0};
    Vec3 anchorMax{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 offset{0, 0, 0};  ///< px
    Vec3 size{160, 60, 0}; ///< px

    static void reflect(TypeBuilder<RectLayout>& t);
};

} // namespace engine
