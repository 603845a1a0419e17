#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The level lab car's share of what the game's car scripts do with a level's markers: a coin it drives
/// through is picked up (hidden and counted), and a checkpoint it passes moves the respawn point `dummy` to
/// the checkpoint's pose and goes, so a fall in the lab costs what it costs in the game.
class LabCar : public engine::Component {
public:
    engine::Ref<engine::GameObject> dummy; ///< the respawn point a reset puts the car back at
    int coins = 0;                         ///< coins picked up since the level was last played

    static void reflect(engine::TypeBuilder<LabCar>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;
};

} // namespace game
