#include "game/level/Pplayer.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "physics/Rigidbody.h"

namespace game {

namespace {
const engine::Vec3 kBlast(0, 10000, -1000000); ///< N in world axes, over one step
constexpr double kFailPanelAfter = 5;          ///< s of game time
constexpr float kFailedTimeScale = 0.001f;
} // namespace

void Pplayer::reflect(engine::TypeBuilder<Pplayer>& t) {
    t.field("FailPanel", &Pplayer::FailPanel);
    t.field("FailText", &Pplayer::FailText);
    t.field("drivepanel", &Pplayer::drivepanel);
    t.field("blastobj", &Pplayer::blastobj);
}

void Pplayer::onTriggerEnter(const engine::Contact& c) {
    // Every collider of the car that reaches the spike reports it: the trap acts on the first only.
    if (m_sprung || !colliderTagged(c, "Sspikes")) return;
    if (VelPlayUI::inst && !VelPlayUI::inst->failDrive()) return;
    m_sprung = true;
    spikeHit(*c.otherObject);
}

void Pplayer::spikeHit(engine::GameObject& spike) {
    refs::setActive(blastobj, true);
    if (auto* body = gameObject().getComponent<physics::Rigidbody>()) body->addForce(kBlast, physics::ForceMode::Force);
    else world().log().debug(describe() + ": no Rigidbody on the car; no blast");
    stopSpikeAnimation(spike);
    spike.setActive(false); // the spike that was hit, not any spike of the level
    refs::setActive(drivepanel, false);
    refs::setActive(FailText, true);
    world().audio().volume = 0;
    startRoutine(levelFail());
}

void Pplayer::stopSpikeAnimation(engine::GameObject& spike) {
    if (auto* animator = spike.getComponentInParent<engine::Animator>()) animator->setEnabled(false);
    else world().log().debug(spike.path() + ": no Animator on the spike or above it; nothing to stop");
}

engine::Routine Pplayer::levelFail() {
    co_await engine::waitSeconds(kFailPanelAfter);
    refs::setActive(FailPanel, true);
    world().log().debug(" level fail");
    world().time().setTimeScale(kFailedTimeScale);
}

} // namespace game
