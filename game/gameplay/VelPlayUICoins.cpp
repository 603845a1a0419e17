// The coins of a drive: the HUD and completion-panel labels, the tally at the finish with its random time
// bonus, and the completion panel's two pay-ins.
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

namespace {
constexpr int kTimeBonusMin = 10; ///< the time bonus is drawn from 10 to 29, both included
constexpr int kTimeBonusMax = 29;

std::string storedText(const engine::SettingsStore& store, IntKey key) { return std::to_string(read(store, key)); }
} // namespace

void VelPlayUI::cointextupdate() {
    const std::string picked = storedText(world().store(), Keys::coins);
    refs::setText(coins, picked);
    refs::setText(coinsfinal, picked);
}

void VelPlayUI::cointwin() {
    engine::SettingsStore& store = world().store();
    cointextupdate();
    timerbonusvalue = world().random().range(kTimeBonusMin, kTimeBonusMax + 1);
    refs::setText(timebonus, std::to_string(timerbonusvalue));
    const int levelCoins = addSaturating(read(store, Keys::coins), timerbonusvalue);
    refs::setText(totalbonus, std::to_string(levelCoins));
    write(store, Keys::currentlevelcoins, levelCoins);
    refs::setText(earnedcoins, storedText(store, Keys::coinsearned)); // the balance before this level pays
    m_coinsTallied = true;
}

void VelPlayUI::coinsearnedadd() {
    engine::SettingsStore& store = world().store();
    const int levelCoins = addSaturating(read(store, Keys::coins), timerbonusvalue);
    write(store, Keys::coinsearned, addSaturating(read(store, Keys::coinsearned), levelCoins));
}

void VelPlayUI::cashupdate() {
    engine::SettingsStore& store = world().store();
    const std::string doubled = "2x " + storedText(store, Keys::cashearned1);
    refs::setText(t1, doubled);
    refs::setText(t2, doubled);
    world().log().debug("cahs update");
    write(store, Keys::coinsearned, addSaturating(read(store, Keys::coinsearned), read(store, Keys::coins)));
}

} // namespace game
