#include "game/services/RateUS.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void RateUS::reflect(engine::TypeBuilder<RateUS>& t) { t.field("RateUSButton", &RateUS::RateUSButton); }

void RateUS::onStart() {
    RateUSButton = gameObject().getComponent<engine::Button>();
    if (!RateUSButton) {
        world().log().error(describe() + ": no Button on this object; the rate-us link cannot be opened");
        return;
    }
    // The world outlives every button in it, so the listener may hold it.
    engine::World* w = &world();
    RateUSButton->addListener([w] {
        if (LumoraAds* ads = LumoraAds::Instance(*w)) ads->RateUs();
    });
}

} // namespace game
