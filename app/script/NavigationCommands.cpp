// Using the UI as a player without a pointer does: the focus moved and pressed, the way back, and the
// focus read back. Headless and in a window alike, through the world's UiNavigation.
#include "app/GameApp.h"
#include "app/script/Handlers.h"
#include "app/script/Refs.h"
#include "app/script/Session.h"
#include "engine/ui/UiNavigation.h"
#include "sdk/ads/HouseAds.h"

namespace script {
namespace {

engine::UiNavigation& navigation(Session& s) {
    auto* nav = s.world().subsystem<engine::UiNavigation>();
    if (!nav) throw ScriptError("this game keeps no focus to navigate");
    return *nav;
}

std::string focusText(engine::UiNavigation& nav) {
    engine::GameObject* focus = nav.focused();
    return focus ? focus->path() : "nothing focused";
}

/// Esc closes an advertisement's card or skips its video before it reaches the game's UI.
bool dismissAd(sdk::HouseAds& ads) {
    if (ads.interstitial()) ads.closeInterstitial();
    else if (ads.rewardedVideo()) ads.skipRewarded();
    else return false;
    return true;
}

bool adCovers(const sdk::HouseAds& ads) { return ads.interstitial() || ads.rewardedVideo(); }

} // namespace

void commands::navigate(const Command& c, Session& s) {
    engine::UiNavigation& nav = navigation(s);
    const std::string& how = c.args["up|down|left|right|press|back"].text;
    if (how == "press") {
        const std::string before = focusText(nav);
        return s.expectation(c, nav.press(), "to press the focused control", before + ", which took no press");
    }
    if (how == "back") return s.expectation(c, dismissAd(s.app().ads()) || nav.back(), "a way back on screen", "none");
    // An advertisement's card or video covers the game: the keys reach nothing under it.
    if (adCovers(s.app().ads())) return s.failure(c, "navigate " + how + ": an advertisement covers the screen");
    const engine::NavDirection direction = how == "up"     ? engine::NavDirection::Up
                                           : how == "down" ? engine::NavDirection::Down
                                           : how == "left" ? engine::NavDirection::Left
                                                           : engine::NavDirection::Right;
    nav.move(direction);
}

Outcome conditions::focused(const Args& a, Session& s) {
    engine::UiNavigation& nav = navigation(s);
    const Target t = resolve(s.world(), a["REF"].ref);
    return {nav.focused() == t.object, focusText(nav)};
}

} // namespace script
