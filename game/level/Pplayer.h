#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The spike trap's rule, on the player car's root object (beside its Rigidbody): running into a trigger
/// tagged "Sspikes" blows the car away, hides the spike that was hit and fails the level 5 s of game time
/// later, with no revive offer and no analytics event. It acts once per drive, and not at all once the
/// drive has another outcome.
class Pplayer : public engine::Component {
public:
    engine::Ref<engine::GameObject> FailPanel;  ///< the level-failed panel
    engine::Ref<engine::GameObject> FailText;   ///< the failure caption
    engine::Ref<engine::GameObject> drivepanel; ///< the driving controls
    engine::Ref<engine::GameObject> blastobj;   ///< the explosion effect

    static void reflect(engine::TypeBuilder<Pplayer>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;

private:
    void spikeHit(engine::GameObject& spike);
    void stopSpikeAnimation(engine::GameObject& spike);
    engine::Routine levelFail();

    bool m_sprung = false; ///< the trap has acted in this drive
};

} // namespace game
