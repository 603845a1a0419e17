#include "game/services/SelectionSceneAds.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void SelectionSceneAds::reflect(engine::TypeBuilder<SelectionSceneAds>& t) {
    t.field("sceneIndex", &SelectionSceneAds::sceneIndex);
    t.field("Isinterstitial", &SelectionSceneAds::Isinterstitial);
}

engine::Ref<SelectionSceneAds> SelectionSceneAds::instance;

void SelectionSceneAds::onCreate() { instance = this; }

void SelectionSceneAds::onEnable() {
    LumoraAds* ads = LumoraAds::Instance(world());
    if (!ads) return;
    if (Isinterstitial) ads->ShowInterstitial(sceneIndex);
    ads->ShowSmartBanner(sceneIndex);
}

} // namespace game
