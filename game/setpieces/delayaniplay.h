#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Restarts an animated object from its beginning: anidelaycall() (from an animation event or a button)
/// hides `ani` and shows it again 0.2 s of game time later, which restarts its animator. `ani` must be
/// another object than this one, whose delayed call would otherwise wait until it is shown again.
class delayaniplay : public engine::Component {
public:
    engine::Ref<engine::GameObject> ani;

    void anidelaycall();
    void anion();

    static void reflect(engine::TypeBuilder<delayaniplay>& t);
};

} // namespace game
