/*
 * Requests a banner on every enable. Nothing is done on disable, so the banner is not withdrawn
 * from here.
 */
#include "game/services/ShowSmartBanner.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void ShowSmartBanner::reflect(engine::TypeBuilder<ShowSmartBanner>& t) {
    t.field("sceneIndex", &ShowSmartBanner::sceneIndex);
}

void ShowSmartBanner::onEnable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowSmartBanner(sceneIndex);
}

} // namespace game
