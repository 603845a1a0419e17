/*
 * Runs a panel's banner step through SelectionSceneAds on each enable, then may report the panel
 * to analytics. The event depends on that step's success: without a selection placement, none is
 * sent.
 */
#include "game/services/ShowAds.h"

#include <string>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Prefs.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/SelectionSceneAds.h"

namespace game {

void ShowAds::reflect(engine::TypeBuilder<ShowAds>& t) {
    t.field("banner", &ShowAds::banner);
    t.field("interstitial", &ShowAds::interstitial);
    t.field("analytics", &ShowAds::analytics);
    t.field("sceneIndex", &ShowAds::sceneIndex);
    t.op("AdOnResume", &ShowAds::AdOnResume);
}

engine::Ref<ShowAds> ShowAds::instance;

std::string_view ShowAds::panelEventText(std::string_view objectName) {
    // Names must match exactly, including case, spaces and underscores, so renaming a panel object
    // silently ends its event.
    if (objectName == "Succsess Panel") return "Level Completed";
    if (objectName == "Fail_Panel") return "Level Failed";
    if (objectName == "Pause_Panel") return "Level Paused";
    if (objectName == "Time_Out_Panel") return "Time_Out_Level";
    return {};
}

void ShowAds::onCreate() { instance = this; }

void ShowAds::onEnable() {
    if (SelectionSceneAds::showBannerFor(*this, sceneIndex) && analytics) sendPanelEvent();
}

void ShowAds::sendPanelEvent() {
    const std::string_view text = panelEventText(gameObject().name());
    if (text.empty()) return;
    // The stored level is appended without a separator: a value of 3 on "Fail_Panel" sends "Level
    // Failed3".
    CustomAnalytics::logDesignEvent(std::string(text) + std::to_string(read(world().store(), Keys::Selected_Level)));
}

} // namespace game
