// Water driving, for both water scripts: the tyres and the top speed in and out of "swim", and the splashes.
#include "game/setpieces/waterstunts.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "vehiclekit/VehicleController.h"

namespace game {

engine::Ref<waterstunts1> waterstunts1::instance;

namespace {
constexpr std::size_t kTyres = 4;  ///< entries 0 to 3 of each tyre list
constexpr double kSplashFor = 0.5; ///< s of game time the splashes last after the last step in water

bool isWater(const engine::Contact& c) { return c.otherObject && c.otherObject->compareTag("swim"); }

/// Road or water tyres and the matching top speed; entries the scene left out are skipped.
template <class Water>
void setInWater(Water& w, bool inWater) {
    for (std::size_t i = 0; i < kTyres; ++i) {
        if (i < w.tire2off.size() && w.tire2off[i]) w.tire2off[i]->setEnabled(!inWater);
        if (i < w.tire2on.size() && w.tire2on[i]) w.tire2on[i]->setActive(inWater);
    }
    if (auto* car = w.gameObject().template getComponent<vehiclekit::VehicleController>())
        car->topSpeed = static_cast<float>(inWater ? w.speedinwater : w.speedinland);
    else w.world().log().debug(w.describe() + ": no VehicleController; the top speed stays");
}

template <class Water>
void showArrow(Water& w) {
    if (w.arrow) w.arrow->setActive(true);
}
} // namespace

void waterstunts::reflect(engine::TypeBuilder<waterstunts>& t) {
    t.field("tire2off", &waterstunts::tire2off);
    t.field("tire2on", &waterstunts::tire2on);
    t.field("speedinland", &waterstunts::speedinland);
    t.field("speedinwater", &waterstunts::speedinwater);
    t.field("arrow", &waterstunts::arrow);
}

void waterstunts::onEnable() { showArrow(*this); }

void waterstunts::onTriggerStay(const engine::Contact& c) {
    if (isWater(c)) setInWater(*this, true);
}

void waterstunts::onTriggerExit(const engine::Contact& c) {
    if (isWater(c)) setInWater(*this, false);
}

void waterstunts1::reflect(engine::TypeBuilder<waterstunts1>& t) {
    t.field("tire2off", &waterstunts1::tire2off);
    t.field("tire2on", &waterstunts1::tire2on);
    t.field("speedinland", &waterstunts1::speedinland);
    t.field("speedinwater", &waterstunts1::speedinwater);
    t.field("arrow", &waterstunts1::arrow);
    t.field("splashes", &waterstunts1::splashes);
    t.field("drivecam", &waterstunts1::drivecam);
    t.field("drivecanvas", &waterstunts1::drivecanvas);
    t.field("helicopter", &waterstunts1::helicopter);
    t.field("helicoptermain", &waterstunts1::helicoptermain);
    t.op("carlander", &waterstunts1::carlander);
    t.op("anion", &waterstunts1::anion);
    t.op("anion0", &waterstunts1::anion0);
    t.op("cityoff", &waterstunts1::cityoff);
    t.op("splashoff", &waterstunts1::splashoff);
}

void waterstunts1::onEnable() {
    instance = this;
    showArrow(*this);
}

void waterstunts1::onTriggerStay(const engine::Contact& c) {
    if (!isWater(c)) return;
    if (splashes) splashes->setActive(true);
    // Each step in water starts the 0.5 s afresh, so the splashes go out 0.5 s after the last one (the
    // earlier calls left pending would put them out every frame while the car is still in water).
    cancelInvoke("splashoff");
    invoke("splashoff", kSplashFor, [this] { splashoff(); });
    setInWater(*this, true);
}

void waterstunts1::onTriggerExit(const engine::Contact& c) {
    if (isWater(c)) setInWater(*this, false);
}

void waterstunts1::splashoff() {
    if (splashes) splashes->setActive(false);
}

} // namespace game
