/*
 * Requests a banner on activation, preceded by an interstitial once a process-wide flag is set.
 */
#include "game/services/BackToMainMenuAd.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void BackToMainMenuAd::reflect(engine::TypeBuilder<BackToMainMenuAd>& t) {
    t.field("sceneIndex", &BackToMainMenuAd::sceneIndex);
}

bool BackToMainMenuAd::isBack = false;

void BackToMainMenuAd::onEnable() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) {
        if (isBack) ads->ShowInterstitial(sceneIndex);
        ads->ShowSmartBanner(sceneIndex);
    }
    // Set even when no facade was found, so a later activation counts as a return.
    isBack = true;
}

} // namespace game
