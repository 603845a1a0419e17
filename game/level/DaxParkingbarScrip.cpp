#include "game/level/DaxParkingbarScrip.h"

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "game/core/ContactTag.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/services/CustomAnalytics.h"

namespace game {

engine::Ref<DaxParkingbarScrip> DaxParkingbarScrip::inst;

namespace {
constexpr double kBarsAfter = 0.5; ///< s of game time from the call to the first bar
constexpr float kFillRate = 1000;  ///< bar units per second of game time
constexpr int kImpossibleTracks = 1;

/// The unlock counter of a mode, or none for a mode outside 0..2.
const IntKey* unlockKey(int mode) {
    switch (mode) {
    case 0: return &Keys::compare;
    case 1: return &Keys::compare2;
    case 2: return &Keys::compare3;
    }
    return nullptr;
}
} // namespace

void DaxParkingbarScrip::reflect(engine::TypeBuilder<DaxParkingbarScrip>& t) {
    t.field("ParkingBar", &DaxParkingbarScrip::ParkingBar);
    t.field("CompletePanel", &DaxParkingbarScrip::CompletePanel);
    t.field("drivepanel", &DaxParkingbarScrip::drivepanel);
    t.field("PointsPanel", &DaxParkingbarScrip::PointsPanel);
    t.field("PBar", &DaxParkingbarScrip::PBar);
    t.field("TimeSlider", &DaxParkingbarScrip::TimeSlider);
    t.field("BonusSlider", &DaxParkingbarScrip::BonusSlider);
    t.field("StuntsSlider", &DaxParkingbarScrip::StuntsSlider);
    t.field("unlockL", &DaxParkingbarScrip::unlockL);
    t.field("bslider", &DaxParkingbarScrip::bslider);
    t.field("tslider", &DaxParkingbarScrip::tslider);
    t.field("sslider", &DaxParkingbarScrip::sslider);
    t.field("anim", &DaxParkingbarScrip::anim);
    t.field("Timer", &DaxParkingbarScrip::Timer);
    t.field("bonuser", &DaxParkingbarScrip::bonuser);
    t.field("stunter", &DaxParkingbarScrip::stunter);
    t.op("completecond", &DaxParkingbarScrip::completecond);
}

void DaxParkingbarScrip::onEnable() { inst = this; }

void DaxParkingbarScrip::onStart() {
    engine::Random& random = world().random();
    Timer = random.range(20, 101);
    stunter = random.range(30, 150);
    bonuser = random.range(10, 50);
    world().log().debug("Current Cash ++++coinsearned :" + std::to_string(read(world().store(), Keys::coinsearned)));
}

void DaxParkingbarScrip::completecond() {
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (ui && !ui->completeDrive()) return;
    // The countdown and the finish trigger reach here without the parking rule's tally: the panel must
    // show, and pay, this drive's coins.
    if (ui && !ui->coinsTallied()) ui->cointwin();
    refs::setActive(drivepanel, false);
    refs::setActive(PointsPanel, true); // the bars fill where the player sees them
    startRoutine(Ddelay());
}

engine::Routine DaxParkingbarScrip::Ddelay() {
    co_await engine::waitSeconds(kBarsAfter);
    tslider = true;
}

void DaxParkingbarScrip::onUpdate() {
    if (tslider) {
        if (fillBar(TimeSlider, Timer, "TimeSlider")) {
            tslider = false;
            sslider = true;
        }
    } else if (sslider) {
        if (fillBar(StuntsSlider, stunter, "StuntsSlider")) {
            sslider = false;
            bslider = true;
        }
    } else if (bslider) {
        if (fillBar(BonusSlider, bonuser, "BonusSlider")) {
            bslider = false;
            startRoutine(completed());
        }
    }
}

bool DaxParkingbarScrip::fillBar(const engine::Ref<engine::Slider>& bar, int target, const char* name) {
    if (!bar) {
        world().log().debug(describe() + ": " + name + " is not set; that score bar is skipped");
        return true;
    }
    if (!(bar->value() < static_cast<float>(target))) return true;
    bar->setValue(bar->value() + world().time().deltaTime() * kFillRate);
    return false;
}

engine::Routine DaxParkingbarScrip::completed() {
    co_await engine::nextFrame();
    refs::setActive(PointsPanel, false);
    refs::setActive(CompletePanel, true);
    if (unlockL) writeProgress();
    unlockL = false;
    if (VelPlayUI::inst) VelPlayUI::inst->winsounncaroff();
    else world().log().debug(describe() + ": no gameplay controller; the car and music stay on");
    const engine::SettingsStore& store = world().store();
    const int mode = read(store, Keys::mode);
    if (mode >= 0 && mode <= 2)
        CustomAnalytics::logLevelStarted("Success", std::to_string(read(store, Keys::level_number)));
    refs::setActive(CompletePanel, true);
}

void DaxParkingbarScrip::writeProgress() {
    engine::SettingsStore& store = world().store();
    const int mode = read(store, Keys::mode);
    std::vector<engine::StoreEntry> progress;
    // The bonus level leaves the level where it is, so the level after it comes next; only Impossible
    // Tracks has one, so a flag that Home left behind does not hold back another mode.
    const bool bonusPlayed = read(store, Keys::bonus_level) != 0 && mode == kImpossibleTracks;
    const int reached = read(store, Keys::level_number) + (bonusPlayed ? 0 : 1);
    if (bonusPlayed) progress.push_back({std::string(Keys::bonus_levelplayed.name), 1LL});
    else progress.push_back({std::string(Keys::level_number.name), static_cast<long long>(reached)});
    const IntKey* key = unlockKey(mode);
    if (key && read(store, *key) < reached) // the counter only rises
        progress.push_back({std::string(key->name), static_cast<long long>(reached)});
    store.setMany(progress); // the level and its unlock land together or not at all
}

void DaxParkingbarScrip::onTriggerEnter(const engine::Contact& c) {
    if (colliderTagged(c, "Player")) completecond();
}

void DaxParkingbarScrip::onTriggerExit(const engine::Contact&) {
    if (anim) anim->setBool("Paint", true);
    if (PBar) PBar->setValue(0);
    refs::setActive(ParkingBar, false);
}

} // namespace game
