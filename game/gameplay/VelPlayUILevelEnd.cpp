// The end of a drive and the ways out of a level that the pause, fail and completion panels share: the car
// and music switched off at the finish, Next with the bonus-level cycle of Impossible Tracks, restart, play
// the completed level again, and home.
#include <algorithm>
#include <string>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/services/CustomAnalytics.h"

namespace game {

namespace {
constexpr const char* kGameplayScene = "VelPlayMenu";
constexpr const char* kMenuScene = "VelUser";
constexpr int kImpossibleTracks = 1;

std::string levelNoAfter(const engine::SettingsStore& store) {
    return std::to_string(read(store, Keys::level_number) + 1);
}
} // namespace

void VelPlayUI::winsounncaroff() {
    if (engine::GameObject* car = currentCar()) car->setActive(false);
    if (music) music->setVolume(0);
}

void VelPlayUI::OnNext() {
    engine::SettingsStore& store = world().store();
    CustomAnalytics::logLevelStarted("Level", levelNoAfter(store));
    world().audio().paused = false;
    isnextClick = true;
    if (read(store, Keys::mode) != kImpossibleTracks) return;
    const int next = read(store, Keys::level_number); // already advanced by the completion
    if (read(store, Keys::bonus_levelplayed) != 0) {
        if (next % 4 == 0) write(store, Keys::bonus_levelplayed, 0); // 4, not 3: the cycle's own rhythm
        write(store, Keys::bonus_level, 0);
    } else if (next % 3 == 0) {
        write(store, Keys::bonus_level, 1);
        world().log().debug("bonus level set");
        refs::setActive(timerimage, true);
    }
}

void VelPlayUI::onnextscenecall() {
    if (modeFinished()) backToLevelList();
    else world().loadScene(kGameplayScene);
}

void VelPlayUI::OnRestart() {
    world().audio().paused = false;
    if (modeFinished()) { // nothing past the last level to restart
        backToLevelList();
        return;
    }
    world().loadScene(kGameplayScene);
    CustomAnalytics::logLevelStarted("Select", levelNoAfter(world().store()));
}

void VelPlayUI::OnCompleteRestart() {
    engine::SettingsStore& store = world().store();
    world().audio().paused = false;
    write(store, Keys::level_number, std::max(0, read(store, Keys::level_number) - 1));
    world().loadScene(kGameplayScene);
}

void VelPlayUI::OnHome() {
    world().audio().paused = false;
    isnextClick = false; // the menu opens at its main panel
    world().loadScene(kMenuScene);
}

bool VelPlayUI::modeFinished() const {
    const engine::SettingsStore& store = world().store();
    if (read(store, Keys::level_number) < kLevelsPerMode) return false;
    const bool bonusDue = read(store, Keys::mode) == kImpossibleTracks && read(store, Keys::bonus_level) == 1;
    return !bonusDue;
}

void VelPlayUI::backToLevelList() {
    world().log().debug("the last level of the mode is done; back to its level list");
    isnextClick = true; // the menu opens at the stored mode's level list
    world().loadScene(kMenuScene);
}

} // namespace game
