/*
 * Runs the main menu as a set of panels switched on and off, with the settings store holding what
 * must outlast them. onStart restores volume and balance, opens modes and levels from stored
 * counters, and may jump straight to a level list. A mode handler stores the mode, LevelSelection
 * stores the level and sets `isloading`, and from then on onUpdate fills the bar until Onload
 * changes the scene. The sound, quit, link and reward handlers stand apart from that path.
 */
#include "game/menu/VelHCI.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/core/Prefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/LumoraAds.h"

namespace game {

namespace {
// A reference the scene left empty is a fault of the scene data; the menu skips it rather than abandon
// the rest of the step (the scene test checks that the shipped menu fills every one).
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void makeInteractable(const engine::Ref<engine::Button>& button) {
    if (button) button->interactable = true;
}

/// Opens levels 0 to counter of one mode. A counter below 0 still opens level 0, and one past the last
/// button (15 after the last level) opens every level: the arrays are never indexed past their ends.
void unlockLevels(const std::vector<engine::Ref<engine::Button>>& buttons,
                  const std::vector<engine::Ref<engine::GameObject>>& locks, int counter) {
    // The clamp has to come before the cast: -1 cast directly to std::size_t would become the
    // largest index and open every level.
    const auto last = static_cast<std::size_t>(std::max(counter, 0));
    // `last` is inclusive: a counter of 2 opens buttons 0, 1 and 2, while 15 with fifteen buttons
    // stops at 14 on the size test.
    for (std::size_t i = 0; i < buttons.size() && i <= last; ++i) makeInteractable(buttons[i]);
    for (std::size_t i = 0; i < locks.size() && i <= last; ++i) setActive(locks[i], false);
}

/// The stored "sound" as a global volume: 0.5 stays 0.5, a value outside 0..1 is held at the nearer end.
float volumeFrom(float stored) { return std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f); }
} // namespace

engine::Ref<VelHCI> VelHCI::inst;

void VelHCI::reflect(engine::TypeBuilder<VelHCI>& t) {
    t.field("MainPanel", &VelHCI::MainPanel);
    t.field("LoadingPanel", &VelHCI::LoadingPanel);
    t.field("isloading", &VelHCI::isloading);
    t.field("loadingbar", &VelHCI::loadingbar);
    // A length is declared for the level arrays here, yet unlockLevels still goes by the size each
    // vector really has.
    t.field("LevelNum", &VelHCI::LevelNum).length(kLevelButtons);
    t.field("levelnum2", &VelHCI::levelnum2).length(kLevelButtons);
    t.field("levelnum3", &VelHCI::levelnum3).length(kLevelButtons);
    t.field("Cashin", &VelHCI::Cashin);
    t.field("modeSelection", &VelHCI::modeSelection);
    t.field("Ramptrack", &VelHCI::Ramptrack);
    t.field("Impossibletrack", &VelHCI::Impossibletrack);
    t.field("deadlylvlpanel", &VelHCI::deadlylvlpanel);
    t.field("Rampslevelsimg", &VelHCI::Rampslevelsimg).length(kLevelButtons);
    t.field("stuntsimg", &VelHCI::stuntsimg).length(kLevelButtons);
    t.field("deadlyimg", &VelHCI::deadlyimg).length(kLevelButtons);
    t.field("btn1", &VelHCI::btn1);
    t.field("btn2", &VelHCI::btn2);
    t.field("impossible1", &VelHCI::impossible1);
    t.field("deadly2", &VelHCI::deadly2);
    t.field("QuitPanel", &VelHCI::QuitPanel);
    t.field("soundoffbtn", &VelHCI::soundoffbtn);
    t.field("soundonbtnb", &VelHCI::soundonbtnb);
    t.field("soundoffbtn1", &VelHCI::soundoffbtn1);
    t.field("soundonbtnb1", &VelHCI::soundonbtnb1);
    t.field("soundd", &VelHCI::soundd);
    t.field("musicc", &VelHCI::musicc);
    t.field("music", &VelHCI::music);
    t.field("rateUsUrl", &VelHCI::rateUsUrl);
    t.field("moreAppsUrl", &VelHCI::moreAppsUrl);

    t.op("OnPlay", &VelHCI::OnPlay);
    t.op("Rampstracks", &VelHCI::Rampstracks);
    t.op("Impossibletracks", &VelHCI::Impossibletracks);
    t.op("deadlyTracks", &VelHCI::deadlyTracks);
    t.op("LevelSelection", &VelHCI::LevelSelection);
    t.op("LevelBackbtn", &VelHCI::LevelBackbtn);
    t.op("modebackbtn", &VelHCI::modebackbtn);
    t.op("soundfun", &VelHCI::soundfun);
    t.op("soundfun1", &VelHCI::soundfun1);
    t.op("OnQuit", &VelHCI::OnQuit);
    t.op("OnQuitYes", &VelHCI::OnQuitYes);
    t.op("OnQuitNo", &VelHCI::OnQuitNo);
    t.op("rateUs", &VelHCI::rateUs);
    t.op("moreApps", &VelHCI::moreApps);
    t.op("rewardes", &VelHCI::rewardes);
}

// Overwrites without a check, so `inst` refers to the controller created last.
void VelHCI::onCreate() { inst = this; }

void VelHCI::onStart() {
    engine::SettingsStore& store = world().store();
    write(store, Keys::Carselect, 0); // the next gameplay scene opens at the garage
    // 2 is the first value that opens the next mode; the same counter then also opens levels 0 to
    // 2 of `LevelNum` in applyUnlocks.
    if (read(store, Keys::compare) > 1) {
        makeInteractable(impossible1);
        setActive(btn1, false);
    }
    if (read(store, Keys::compare2) > 1) {
        makeInteractable(deadly2);
        setActive(btn2, false);
    }
    // Seeds both sound settings once per store. It must stay ahead of the volume read below, so
    // that the first start already plays at 1.0.
    if (read(store, Keys::First) == 0) {
        write(store, Keys::sound, 1.0f);
        write(store, Keys::First, 1);
        write(store, Keys::sound1, 1.0f);
    }
    // The loading bar advances on game time, so a scale left at 0 would keep it from ever filling.
    world().time().setTimeScale(1);
    world().audio().volume = volumeFrom(read(store, Keys::sound));
    if (Cashin) Cashin->setText(std::to_string(read(store, Keys::coinsearned)));
    applyUnlocks();
    openNextLevelList();
}

// Each counter is the highest open index, not a number of levels: 3 in `compare2` opens
// `levelnum2` buttons 0 to 3, four levels in all.
void VelHCI::applyUnlocks() {
    const engine::SettingsStore& store = world().store();
    unlockLevels(LevelNum, Rampslevelsimg, read(store, Keys::compare));
    world().log().debug(std::to_string(read(store, Keys::compare2)) + "unlock value");
    unlockLevels(levelnum2, stuntsimg, read(store, Keys::compare2));
    unlockLevels(levelnum3, deadlyimg, read(store, Keys::compare3));
}

// After a next click the player skips the main and mode panels: with a stored mode of 1,
// `MainPanel` is hidden and `Impossibletrack` shown.
void VelHCI::openNextLevelList() {
    if (!VelPlayUI::isnextClick) return;
    const engine::Ref<engine::GameObject>* list = nullptr;
    switch (read(world().store(), Keys::mode)) {
    case 0: list = &Ramptrack; break;
    case 1: list = &Impossibletrack; break;
    case 2: list = &deadlylvlpanel; break;
    default: return; // no level list for that mode: stay on the main panel
    }
    // Hidden only once a list has been chosen, since an unknown mode has already returned and
    // would otherwise leave no panel on screen.
    setActive(MainPanel, false);
    setActive(*list, true);
}

// Progress lives in the slider itself, so the scene change depends on `loadingbar` being set. From
// 0, at 12 units per second, the target of 20 is reached after about 1.67 s of game time.
void VelHCI::onUpdate() {
    if (!isloading || !loadingbar) return;
    loadingbar->setValue(loadingbar->value() + kLoadingRate * world().time().deltaTime());
    if (loadingbar->value() >= kLoadingTarget) {
        // Cleared before the routine starts; otherwise the next frame would pass the same test and
        // start a second Onload.
        isloading = false;
        startRoutine(Onload());
    }
}

// The short wait puts the scene load after a suspension, rather than directly inside the onUpdate
// call that starts the routine.
engine::Routine VelHCI::Onload() {
    co_await engine::waitSeconds(0.001);
    world().loadScene("VelPlayMenu");
}

// --- panels ----------------------------------------------------------------------------------------------

void VelHCI::OnPlay() {
    setActive(MainPanel, false);
    setActive(modeSelection, true);
}

void VelHCI::Rampstracks() {
    setActive(modeSelection, false);
    setActive(Ramptrack, true);
    // The stored mode is what LevelSelection checks before logging and what openNextLevelList
    // later uses to pick a list.
    write(world().store(), Keys::mode, 0);
}

void VelHCI::Impossibletracks() {
    setActive(modeSelection, false);
    setActive(Impossibletrack, true);
    write(world().store(), Keys::mode, 1);
}

void VelHCI::deadlyTracks() {
    write(world().store(), Keys::mode, 2);
    setActive(modeSelection, false);
    setActive(deadlylvlpanel, true);
}

// `num` is zero-based and stored that way, while the analytics event counts from one: 4 is stored
// as 4 and sent as "level_started_Select_5".
void VelHCI::LevelSelection(int num) {
    write(world().store(), Keys::level_number, num);
    const int mode = read(world().store(), Keys::mode);
    // A stored mode out of range only suppresses the event; loading goes on. The number is widened
    // before 1 is added, so the largest int cannot overflow.
    if (mode >= 0 && mode < kModeCount)
        CustomAnalytics::logLevelStarted("Select", std::to_string(static_cast<long long>(num) + 1));
    setActive(Impossibletrack, false);
    setActive(Ramptrack, false);
    setActive(deadlylvlpanel, false);
    setActive(LoadingPanel, true);
    // Hands over to onUpdate, which does nothing for the bar until this is set.
    isloading = true;
}

// Hides all three lists, so it works from whichever one is open. The stored mode stays until
// another mode is picked.
void VelHCI::LevelBackbtn() {
    setActive(Ramptrack, false);
    setActive(Impossibletrack, false);
    setActive(deadlylvlpanel, false);
    setActive(modeSelection, true);
}

void VelHCI::modebackbtn() {
    setActive(MainPanel, true);
    setActive(modeSelection, false);
}

// --- settings and extras ---------------------------------------------------------------------------------

void VelHCI::soundfun() {
    // Any stored value but 0.0 counts as on, so 0.5 turns off.
    const bool turnOn = read(world().store(), Keys::sound) == 0.0f;
    // Only 1 or 0 is written back, so an intermediate level is lost on the first press: 0.5
    // becomes 0, and the next press gives 1.
    const float value = turnOn ? 1.0f : 0.0f;
    write(world().store(), Keys::sound, value);
    showSoundSwitches(turnOn);
    world().audio().volume = value;
    if (soundd) soundd->setValue(value);
}

void VelHCI::showSoundSwitches(bool on) {
    // The sound switch also shows the music pair in its state, without touching "sound1" or the music.
    setActive(soundoffbtn, on);
    // Takes the opposite state of its partner, so one button of each pair is showing at a time.
    setActive(soundonbtnb, !on);
    setActive(soundoffbtn1, on);
    setActive(soundonbtnb1, !on);
}

// Decides by the stored "sound1", not by which button is visible, because showSoundSwitches can
// change the music pair without changing that value.
void VelHCI::soundfun1() {
    const bool turnOn = read(world().store(), Keys::sound1) == 0.0f;
    write(world().store(), Keys::sound1, turnOn ? 1.0f : 0.0f);
    setActive(soundoffbtn1, turnOn);
    setActive(soundonbtnb1, !turnOn);
    // "sound1" is an on/off flag rather than a volume: when it is 1.0 the slider shows 1 but the
    // source plays at 0.2.
    if (music) music->setVolume(turnOn ? kMenuMusicVolume : 0.0f);
    if (musicc) musicc->setValue(turnOn ? 1.0f : 0.0f);
}

void VelHCI::OnQuit() {
    setActive(MainPanel, false);
    setActive(QuitPanel, true);
}

void VelHCI::OnQuitYes() { world().services().platform.quit(); }

void VelHCI::OnQuitNo() {
    setActive(QuitPanel, false);
    setActive(MainPanel, true);
}

void VelHCI::rateUs() { openStoreLink(rateUsUrl, "rateUsUrl"); }
void VelHCI::moreApps() { openStoreLink(moreAppsUrl, "moreAppsUrl"); }

// `field` serves only the error line, where it tells which of the two links was refused.
void VelHCI::openStoreLink(const std::string& url, const char* field) {
    // The platform opens only http and https links.
    if (!world().services().platform.openUrl(url))
        world().log().error(describe() + ": VelHCI." + field + " was not opened (only http and https links open): \"" +
                            url + "\"");
}

// Coins depend on the facade answering true. With no ads service, or one that throws, the answer
// is false and the stored balance stays unchanged.
void VelHCI::rewardes() {
    LumoraAds* ads = LumoraAds::Instance(world());
    if (!ads) return; // no facade: no video, no coins
    ads->ShowRewardedVideo(kRewardPlacement);
    // The reward does not wait for the video: the answer alone decides it.
    if (ads->IsRewardedVideoAvailable(kRewardPlacement))
        write(world().store(), Keys::coinsearned,
              addSaturating(read(world().store(), Keys::coinsearned), kRewardCoins));
}

} // namespace game
