/*
 * Requests a selection screen's ads on enable and offers other components a shared step for their
 * banners. That step finds the placement through the static instance, so it works only after
 * onCreate has run.
 */
#include "game/services/SelectionSceneAds.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void SelectionSceneAds::reflect(engine::TypeBuilder<SelectionSceneAds>& t) {
    t.field("sceneIndex", &SelectionSceneAds::sceneIndex);
    t.field("Isinterstitial", &SelectionSceneAds::Isinterstitial);
}

engine::Ref<SelectionSceneAds> SelectionSceneAds::instance;

// With several placements, the one created last is the one that panels reach.
void SelectionSceneAds::onCreate() { instance = this; }

bool SelectionSceneAds::showBannerFor(const engine::Component& requester, int sceneIndex) {
    SelectionSceneAds* selection = instance.get();
    if (!selection) {
        requester.world().log().error(requester.describe() +
                                      ": no SelectionSceneAds in the scene; no banner requested");
        return false;
    }
    selection->sceneIndex = sceneIndex;
    if (LumoraAds* ads = LumoraAds::Instance(requester.world())) ads->ShowSmartBanner(sceneIndex);
    // True means a placement was found and updated, even when there was no facade to ask for a
    // banner.
    return true;
}

void SelectionSceneAds::onEnable() {
    LumoraAds* ads = LumoraAds::Instance(world());
    if (!ads) return;
    if (Isinterstitial) ads->ShowInterstitial(sceneIndex);
    ads->ShowSmartBanner(sceneIndex);
}

} // namespace game
