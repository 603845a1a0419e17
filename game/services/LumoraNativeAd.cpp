/*
 * Requests a native ad on enable and withdraws it on disable. The hide call passes only the index,
 * so sceneIndex must stay the same in between.
 */
#include "game/services/LumoraNativeAd.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void LumoraNativeAd::reflect(engine::TypeBuilder<LumoraNativeAd>& t) {
    t.field("sceneIndex", &LumoraNativeAd::sceneIndex);
}

void LumoraNativeAd::onEnable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowNativeAd(gameObject(), sceneIndex);
}

void LumoraNativeAd::onDisable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->HideNativeAd(sceneIndex);
}

} // namespace game
