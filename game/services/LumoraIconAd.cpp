/*
 * Requests an icon ad on enable, then a routine hides and requests it again until disable stops
 * it. Each request looks the facade up afresh, so no pointer to it is kept across the routine's
 * waits.
 */
#include "game/services/LumoraIconAd.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void LumoraIconAd::reflect(engine::TypeBuilder<LumoraIconAd>& t) { t.field("sceneIndex", &LumoraIconAd::sceneIndex); }

void LumoraIconAd::onEnable() {
    show();
    m_refresh = startRoutine(refresh());
}

void LumoraIconAd::onDisable() {
    // When disabled during the refresh gap the icon is already hidden, so this repeats the hide
    // request.
    hide();
    // Leaving the hierarchy ends the routine anyway; disabling only the component does not.
    stopRoutine(m_refresh);
    m_refresh = 0;
}

void LumoraIconAd::onDestroy() { hide(); }

engine::Routine LumoraIconAd::refresh() {
    for (;;) {
        co_await engine::waitSeconds(kShowSeconds);
        hide();
        co_await engine::waitSeconds(kRefreshGapSeconds);
        show();
    }
}

void LumoraIconAd::show() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->ShowAdIcon(gameObject(), sceneIndex);
}

void LumoraIconAd::hide() {
    if (LumoraAds* ads = LumoraAds::Instance(world())) ads->HideAdIcon(gameObject(), sceneIndex);
}

} // namespace game
