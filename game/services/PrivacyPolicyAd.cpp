/*
 * Hides the banner on enable and requests one on disable. The earlier banner's index is not
 * remembered, so sceneIndex must name the one wanted after the page closes.
 */
#include "game/services/PrivacyPolicyAd.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void PrivacyPolicyAd::reflect(engine::TypeBuilder<PrivacyPolicyAd>& t) {
    t.field("sceneIndex", &PrivacyPolicyAd::sceneIndex);
}

void PrivacyPolicyAd::onEnable() {
    if (sceneIndex == 0) world().log().error("Add Scene Index in PrivacyPolicyAd");
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->HideBanner();
}

void PrivacyPolicyAd::onDisable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowSmartBanner(sceneIndex);
}

} // namespace game
