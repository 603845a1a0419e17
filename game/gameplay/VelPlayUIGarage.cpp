// The garage: browsing the 27 cars with Next and Previous, the ownership display, buying with coins.
#include <algorithm>
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

namespace {
constexpr double kBrowseWait = 0.001; ///< s of game time a Next or Previous step waits
constexpr double kBoughtNotice = 3;   ///< s of game time the purchase notice shows
constexpr double kFirstCarNotice = 1.5;
constexpr double kLowCashNotice = 1;

/// What the price label shows and what buying takes. Cars 0 and 26 are always owned and have no row of
/// their own; cars 10 to 14 show a blank before the price, and 17 to 20 show less than they cost.
struct PriceRow {
    const char* label;
    int price;
};
constexpr PriceRow kPrices[kCarCount] = {
    {"", 0},          {"300", 300},     {"400", 400},    {"500", 500},     {"600", 600},     {"700", 700},
    {"800", 800},     {"900", 900},     {"1000", 1000},  {"1500", 1500},   {" 2000", 2000},  {" 2500", 2500},
    {" 3000", 3000},  {" 3500", 3500},  {" 4000", 4000}, {"4500", 4500},   {"4500", 4500},   {"4500", 30000},
    {"4500", 33500},  {"6500", 35000},  {"7000", 38000}, {"40000", 40000}, {"42500", 42500}, {"45000", 45000},
    {"48500", 48500}, {"50000", 50000}, {"", 0},
};
constexpr int kLastCar = kCarCount - 1;

bool forSale(int car) { return car >= 1 && car < kLastCar; }
} // namespace

bool VelPlayUI::isOwned(int car) const {
    if (car == 0 || car == kLastCar) return true;
    return forSale(car) && world().store().getInt(carOwnedKeyName(car)) == 1;
}

void VelPlayUI::CarCheck() {
    const int car = ModleNum;
    const bool owned = isOwned(car);
    refs::setActive(buybtn, !owned);
    refs::setActive(Selectbtn, owned);
    refs::setActive(LockImage, !owned);
    if (!owned && forSale(car)) refs::setText(CashRequired, kPrices[car].label);
}

void VelPlayUI::textoff() {
    refs::setActive(PurchasedText, false);
    refs::setActive(LowCashText, false);
}

void VelPlayUI::buyCars() {
    if (settleGarage() && !pressStillThere(buybtn, "buyCars")) return;
    const int car = ModleNum;
    const int balance = read(world().store(), Keys::coinsearned);
    if (forSale(car) && balance >= kPrices[car].price) {
        const int remaining = balance - kPrices[car].price;
        // One write: a crash cannot take the coins without giving the car.
        world().store().setMany(
            {{std::string(Keys::coinsearned.name), engine::StoredValue(static_cast<long long>(remaining))},
             {carOwnedKeyName(car), engine::StoredValue(1LL)}});
        refs::setText(cash, " " + std::to_string(remaining));
        refs::setActive(buybtn, false);
        refs::setActive(PurchasedText, true);
        invoke("textoff", car == 1 ? kFirstCarNotice : kBoughtNotice, [this] { textoff(); });
    } else {
        refs::setActive(LowCashText, true);
        invoke("textoff", kLowCashNotice, [this] { textoff(); });
    }
    CarCheck();
}

// --- browsing --------------------------------------------------------------------------------------------

void VelPlayUI::showCar(int car, bool shown) {
    refs::setActive(CarModle, car, shown);
    refs::setActive(speeds, car, shown);
}

void VelPlayUI::NextModleBtn() {
    if (m_browsing && world().scheduler().isRunning(m_browsing)) m_queuedPresses.push_back(+1);
    else pressNext();
}

void VelPlayUI::PreviousModleBtn() {
    if (m_browsing && world().scheduler().isRunning(m_browsing)) m_queuedPresses.push_back(-1);
    else pressPrevious();
}

void VelPlayUI::pressNext() {
    const int last = static_cast<int>(CarModle.size()) - 1;
    if (ModleNum < last) {
        m_browsingStep = +1;
        m_browsing = startRoutine(NextCar());
        return;
    }
    for (int car = 0; car <= last; ++car) showCar(car, false);
    showCar(0, true);
    ModleNum = 0;
    CarCheck();
}

void VelPlayUI::pressPrevious() {
    const int last = std::max(static_cast<int>(CarModle.size()) - 1, 0);
    if (ModleNum > 0) {
        m_browsingStep = -1;
        m_browsing = startRoutine(PreviousCar());
        return;
    }
    for (int car = 0; car <= last; ++car) showCar(car, false);
    showCar(last, true);
    ModleNum = last;
    CarCheck();
}

// Next hides the old car after the wait, Previous before it.
engine::Routine VelPlayUI::NextCar() {
    co_await engine::waitSeconds(kBrowseWait);
    finishNextCar();
}

engine::Routine VelPlayUI::PreviousCar() {
    showCar(ModleNum, false);
    co_await engine::waitSeconds(kBrowseWait);
    finishPreviousCar();
}

void VelPlayUI::finishNextCar() {
    m_browsing = 0;
    showCar(ModleNum, false);
    ModleNum = std::clamp(ModleNum + 1, 0, std::max(static_cast<int>(CarModle.size()) - 1, 0));
    showCar(ModleNum, true);
    CarCheck();
    runQueuedPresses();
}

void VelPlayUI::finishPreviousCar() {
    m_browsing = 0;
    ModleNum = std::clamp(ModleNum - 1, 0, std::max(static_cast<int>(CarModle.size()) - 1, 0));
    showCar(ModleNum, true);
    CarCheck();
    runQueuedPresses();
}

void VelPlayUI::runQueuedPresses() {
    while (!m_browsing && !m_queuedPresses.empty()) {
        const int press = m_queuedPresses.front();
        m_queuedPresses.pop_front();
        if (press > 0) pressNext();
        else pressPrevious();
    }
}

bool VelPlayUI::settleGarage() {
    bool landed = false;
    while (m_browsing) {
        const engine::RoutineId step = m_browsing;
        const bool waiting = world().scheduler().isRunning(step);
        stopRoutine(step);
        if (!waiting) { // stopped from outside (its object went inactive): the step is gone with it
            m_browsing = 0;
            m_queuedPresses.clear();
            break;
        }
        landed = true;
        if (m_browsingStep > 0) finishNextCar();
        else finishPreviousCar();
    }
    return landed;
}

bool VelPlayUI::pressStillThere(const engine::Ref<engine::GameObject>& button, const char* operation) {
    if (!button || button->activeSelf()) return true;
    // The press came for the car shown before the step landed; the car now shown has no such button.
    world().log().debug(std::string(operation) + ": car " + std::to_string(ModleNum) +
                        " has no such button; the press does nothing");
    return false;
}

} // namespace game
