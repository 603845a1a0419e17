#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

/// Names the control that takes the keyboard's and controller's focus when the panel it sits on opens (the
/// main menu's Play, a dialog's safe choice). Without one the focus goes to a "No" or "Cancel" button
/// where the screen has one, else to the first control in reading order.
class FirstFocus : public Component {
public:
    Ref<GameObject> control; ///< a Button, Slider or Scrollbar inside the panel

    static void reflect(TypeBuilder<FirstFocus>& t);
};

} // namespace engine
