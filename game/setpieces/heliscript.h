#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

/// The helicopter's side of the drop, on the helicopter object: its flight animation calls `carrelease`
/// when the car is over the place to let it go, and the landing zone calls `landed`, which plays the
/// landing animation (parameter "land").
class heliscript : public engine::Component {
public:
    engine::Ref<engine::Animator> ani; ///< the helicopter's animator

    /// The heliscript created last.
    static engine::Ref<heliscript> instance;

    /// Lets go of the car being driven.
    void carrelease();
    void landed();

    static void reflect(engine::TypeBuilder<heliscript>& t);

protected:
    void onCreate() override;
};

} // namespace game
