/*
 * Ties a banner to the time its component is enabled, with disabling and destruction sharing one
 * hide step.
 */
#include "game/services/LoadingAd.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void LoadingAd::reflect(engine::TypeBuilder<LoadingAd>& t) { t.field("sceneIndex", &LoadingAd::sceneIndex); }

void LoadingAd::onEnable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowSmartBanner(sceneIndex);
}

void LoadingAd::onDisable() { hide(); }
void LoadingAd::onDestroy() { hide(); }

void LoadingAd::hide() {
    // Looked up afresh, since the facade may be gone by the time this object is destroyed.
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->HideBanner();
}

} // namespace game
