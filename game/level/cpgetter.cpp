#include "game/level/cpgetter.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/ContactTag.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

namespace {
constexpr double kShowSeconds = 0.2; ///< s of real time: the caption finishes even in slow motion
}

void cpgetter::reflect(engine::TypeBuilder<cpgetter>& t) {
    t.field("NExtcp", &cpgetter::NExtcp);
    t.field("thiscp", &cpgetter::thiscp);
    t.field("pointsavedtext", &cpgetter::pointsavedtext);
    t.field("cpsound", &cpgetter::cpsound);
}

void cpgetter::onTriggerEnter(const engine::Contact& c) {
    if (!colliderTagged(c, "Player")) return;
    world().log().debug("hahah");
    // The car's pose, raised by the drop of a reset: the next reset puts the car back where it passed, facing
    // the way it went, rather than sunk its own height into the road.
    if (engine::GameObject* marker = world().findWithTag("spwan"))
        marker->setPositionAndRotation(c.otherObject->position() + engine::Vec3(0, VelPlayUI::kResetDrop, 0),
                                       c.otherObject->rotation());
    else world().log().debug(describe() + ": no active object tagged \"spwan\"; the respawn point stays");
    refs::setActive(pointsavedtext, true);
    refs::setActive(cpsound, true);
    refs::setActive(NExtcp, true);
    stopRoutine(m_closing); // passing again restarts the 0.2 s
    m_closing = startRoutine(closethis());
}

engine::Routine cpgetter::closethis() {
    co_await engine::waitRealtime(kShowSeconds);
    refs::setActive(cpsound, false);
    refs::setActive(pointsavedtext, false);
    refs::setActive(thiscp, false);
}

} // namespace game
