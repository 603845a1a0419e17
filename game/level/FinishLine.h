#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The finish of a level that no parking rule ends: the player's car coming to rest inside this object's
/// trigger volume (the parking space) completes the level through `DaxParkingbarScrip.inst->completecond()`,
/// once, as a finished parking would. A level ended by the parking rule leaves it out.
class FinishLine : public engine::Component {
public:
    float stoppedBelow = 0.5f; ///< km/h: the car counts as at rest below this speed
    static void reflect(engine::TypeBuilder<FinishLine>& t);

protected:
    void onTriggerStay(const engine::Contact& c) override;

private:
    bool m_done = false; ///< the level has been completed from here
};

} // namespace game
