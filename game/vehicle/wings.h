#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/vehicle/LocalEulerHint.h"

namespace game {

/// Spins a wing or rotor about its X axis, held at Y 90° and Z −90° (its own, local angles).
class wings : public engine::Component {
public:
    float speed = 0; ///< degrees per second of game time

    static void reflect(engine::TypeBuilder<wings>& t);

protected:
    void onUpdate() override;

private:
    LocalEulerHint m_angles;
};

} // namespace game
