#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Stops its own object's animation when an animation event (or a button) calls anioffcall(), and with
/// `lvl` also hides `offgameobject`.
class anioff : public engine::Component {
public:
    bool lvl = false;
    engine::Ref<engine::GameObject> offgameobject;

    void anioffcall();

    static void reflect(engine::TypeBuilder<anioff>& t);
};

} // namespace game
