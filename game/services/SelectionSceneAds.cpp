#include "game/services/SelectionSceneAds.h"

#include "game/services/LumoraAds.h"

namespace game {

engine::Ref<SelectionSceneAds> SelectionSceneAds::instance;

void SelectionSceneAds::onCreate() { instance = this; }

void SelectionSceneAds::onEnable() {
    LumoraAds* ads = LumoraAds::Instance(world());
    if (!ads) return;
    if (Isinterstitial) ads->ShowInterstitial(sceneIndex);
    ads->ShowSmartBanner(sceneIndex);
}

} // namespace game
