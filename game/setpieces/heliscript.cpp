/*
 * Links the helicopter with the car through two static instances: carrelease calls carlander on
 * waterstunts1::instance, and waterstunts1 calls landed here through heliscript::instance. A
 * missing partner is logged and skipped.
 */
#include "game/setpieces/heliscript.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/setpieces/waterstunts.h"

namespace game {

engine::Ref<heliscript> heliscript::instance;

void heliscript::reflect(engine::TypeBuilder<heliscript>& t) {
    t.field("ani", &heliscript::ani);
    t.op("carrelease", &heliscript::carrelease);
    t.op("landed", &heliscript::landed);
}

void heliscript::onCreate() { instance = this; }

void heliscript::carrelease() {
    world().log().debug("car release1");
    if (waterstunts1::instance) waterstunts1::instance->carlander();
    else world().log().debug(describe() + ": no car with waterstunts1 to release");
}

void heliscript::landed() {
    // This class never sets the parameter back to false.
    if (ani) ani->setBool("land", true);
    else world().log().debug(describe() + ": no animator (ani) to play the landing");
}

} // namespace game
