// The gameplay scene's set-up: what the controller does when it is created, each time it becomes active
// and on its first frame, and the activation of the level object for the stored mode and level.
#include <algorithm>
#include <string>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/SoundRule.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

namespace {
constexpr float kMusicVolume = 0.1f;
constexpr double kFirstChecksDelay = 1; ///< s of game time after creation: respawn point and gear

/// Heights (m) that some Mega Ramps levels give the base; the others leave it where the scene put it.
struct BaseHeight {
    int level;
    float y;
};
constexpr BaseHeight kBaseHeights[] = {{1, -30}, {2, 8}, {3, 5}, {5, 0}, {10, -150}};

std::string coinText(const engine::SettingsStore& store) { return std::to_string(read(store, Keys::coinsearned)); }
} // namespace

void VelPlayUI::onCreate() {
    engine::SettingsStore& store = world().store();
    refs::setText(earnedcoins, coinText(store));
    invoke("checkpointfinder", kFirstChecksDelay, [this] { checkpointfinder(); });
    invoke("gearset", kFirstChecksDelay, [this] { gearset(); });
    bonuswin = false;
    inst = this;
    startDrive();
    if (levelset) write(store, Keys::level_number, levelnumber);
    startInNeutral();
    if (read(store, Keys::Carselect) == 1) { // a restart or the next level: no garage
        ModleNum = storedCar();
        ModleSelctionBtn();
    }
    world().audio().volume = gameplayVolume(store);
    if (music) music->setVolume(read(store, Keys::sound1) == 1.0f ? kMusicVolume : 0.0f);
}

void VelPlayUI::onEnable() { refs::setText(t2, " " + coinText(world().store())); }

void VelPlayUI::onStart() {
    world().time().setTimeScale(1);
    ModleNum = storedCar();
    refs::setActive(CarModle, ModleNum, true);
    refs::setActive(speeds, ModleNum, true); // the garage shows the stored car's figures with it
    refs::setText(cash, " " + coinText(world().store()));
    switch (storedMode()) {
    case 0:
        MegaRampsLvls();
        refs::setActive(MegarmpGO, true);
        break;
    case 1:
        ImposibleTrackslvls();
        refs::setActive(imposibleGO, true);
        break;
    case 2:
        deadlytrackslvl();
        refs::setActive(DeadlyGo, true);
        break;
    }
}

// --- stored choices, held inside what the scene has ------------------------------------------------------

int VelPlayUI::storedMode() const {
    const int mode = read(world().store(), Keys::mode);
    if (mode >= 0 && mode < kModeCount) return mode;
    world().log().debug("mode " + std::to_string(mode) + " is none of the three; playing Mega Ramps");
    return 0;
}

int VelPlayUI::storedLevel() const {
    const int stored = read(world().store(), Keys::level_number);
    const int level = std::clamp(stored, 0, kLevelsPerMode - 1);
    if (level != stored)
        world().log().debug("level_number " + std::to_string(stored) + " is past the levels; playing level " +
                            std::to_string(level));
    return level;
}

int VelPlayUI::storedCar() const {
    const int car = read(world().store(), Keys::MNum);
    const bool inScene = car >= 0 && car < static_cast<int>(CarModle.size());
    if (inScene && isOwned(car)) return car;
    world().log().debug("MNum " + std::to_string(car) + (inScene ? " is not owned" : " is no car") + "; car 0 instead");
    return 0;
}

// --- levels ----------------------------------------------------------------------------------------------

void VelPlayUI::MegaRampsLvls() {
    const int level = storedLevel();
    refs::setActive(levels, level, true);
    moveBaseFor(level);
}

void VelPlayUI::moveBaseFor(int level) {
    if (!bbase) return;
    for (const BaseHeight& h : kBaseHeights)
        if (h.level == level) bbase->setPosition(engine::Vec3(0, h.y, 0));
}

void VelPlayUI::ImposibleTrackslvls() {
    const int level = storedLevel();
    const bool bonus = read(world().store(), Keys::bonus_level) == 1;
    refs::setActive(levels2, bonus ? kBonusLevelIndex : level, true);
    if (level == 5) refs::setActive(wateredd, false); // also when the bonus level plays
}

void VelPlayUI::deadlytrackslvl() { refs::setActive(levels3, storedLevel(), true); }

void VelPlayUI::checkpointfinder() {
    if (engine::GameObject* found = world().find("checkpoint pos")) {
        dummy = found;
        return;
    }
    world().log().debug("checkpointfinder: no active object named \"checkpoint pos\"; the respawn point stays " +
                        (dummy ? dummy->path() : std::string("unset")));
}

} // namespace game
