#pragma once
// Plays a level of the game as a player reaches it: the main menu, the mode's level list, the garage (the
// car chosen, bought when it is not owned, selected), the slow-motion start, then the autopilot drives with
// every set piece of the level on (NOS, the helicopter's drop, water, the parking bay's fill) until the
// completion panel shows. The proof that every level can be finished from the menu
// (tests/app/LevelFromMenuTest.cpp) and the table of times, falls and coins (bench/bench_menu_levels.cpp).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/menu/VelHCI.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"

namespace testsupport {

struct MenuDriveReport {
    int mode = 0, level = 0, car = 0;
    std::string name; ///< "Mega Ramps 7", from the level file
    std::string file;
    bool completed = false; ///< the completion panel showed
    float seconds = 0;      ///< s of play from the start to the stop in the bay (or to the end of trying)
    int falls = 0;          ///< times the car was put back
    int coins = 0, coinsOnCourse = 0;
    std::vector<std::string> fallsAt;  ///< where each fall happened: "246 m (line 12, driving at 71 km/h ...)"
    std::vector<std::string> problems; ///< what went wrong, each located; empty for a good drive
};

/// Every level as (mode, level index): 15 Mega Ramps, 15 Impossible Tracks and its bonus level (index
/// 15), 15 Deadly Tracks.
inline std::vector<std::pair<int, int>> menuLevels() {
    std::vector<std::pair<int, int>> out;
    for (int mode = 0; mode < 3; ++mode)
        for (int level = 0; level < (mode == 1 ? 16 : 15); ++level) out.emplace_back(mode, level);
    return out;
}

/// The car a level is driven with: a spread in which each of the 27 cars drives at least one level, the
/// cheap ones the hardest levels and the free car 0 the last level of each mode (a harder level asks more
/// of the driver, never a dearer car).
inline int menuCarFor(int mode, int level) {
    static const int kMegaRamps[15] = {26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 3, 4, 2, 1, 0};
    static const int kImpossible[16] = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 0, 1}; // the bonus last
    static const int kDeadly[15] = {26, 16, 24, 22, 20, 18, 15, 13, 11, 9, 7, 5, 3, 1, 0};
    const int* cars = mode == 0 ? kMegaRamps : mode == 1 ? kImpossible : kDeadly;
    return cars[std::clamp(level, 0, mode == 1 ? 15 : 14)];
}

namespace menudetail {

inline std::string place(const engine::Vec3& p) {
    char out[64];
    std::snprintf(out, sizeof out, "%.0f,%.0f,%.0f", p.x, p.y, p.z);
    return out;
}

/// Presses a button as a player does; adds a problem when it is missing or does not take the press.
inline bool press(engine::Button* button, const std::string& what, MenuDriveReport& r) {
    if (button && button->click()) return true;
    r.problems.push_back("could not press " + what);
    return false;
}

inline engine::Button* buttonAt(engine::World& w, const std::string& path) {
    engine::GameObject* o = w.findPath(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

/// Runs frames until `done` holds or `seconds` of play have passed; returns whether it held.
inline bool runUntil(const std::function<void()>& frame, double seconds, const std::function<bool()>& done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

inline const char* modeButton(int mode) {
    const char* names[] = {"/Canvas/ModeSelection/MegaRamps", "/Canvas/ModeSelection/ImpossibleTracks",
                           "/Canvas/ModeSelection/DeadlyTracks"};
    return names[mode];
}

/// From the main menu into the garage of the level.
inline bool openLevel(engine::World& w, const std::function<void()>& frame, MenuDriveReport& r) {
    if (!press(buttonAt(w, "/Canvas/MainPanel/Play"), "the main menu's Play", r)) return false;
    if (!press(buttonAt(w, modeButton(r.mode)), std::string("the mode button ") + modeButton(r.mode), r)) return false;
    auto* menu = w.findObjectOfType<game::VelHCI>();
    if (!menu) {
        r.problems.push_back("the menu has no level lists");
        return false;
    }
    const auto& list = r.mode == 0 ? menu->LevelNum : r.mode == 1 ? menu->levelnum2 : menu->levelnum3;
    // The bonus level is played by choosing the next Impossible Tracks level while it is due.
    const std::size_t index = r.level == 15 ? 3 : static_cast<std::size_t>(r.level);
    if (!press(index < list.size() ? list[index].get() : nullptr, "level button " + std::to_string(index), r))
        return false;
    if (runUntil(frame, 5, [&] { return w.findObjectOfType<game::VelPlayUI>() != nullptr; })) return true;
    r.problems.push_back("the gameplay scene did not load");
    return false;
}

/// In the garage: browses to the car, buys it when it is not owned, selects it and waits for the start.
inline bool chooseCar(engine::World& w, const std::function<void()>& frame, MenuDriveReport& r) {
    auto& ui = *w.findObjectOfType<game::VelPlayUI>();
    // The garage opens on the car last chosen, so it browses until the car shows, once round at most.
    for (int i = 0; i < static_cast<int>(ui.CarModle.size()) && ui.ModleNum != r.car; ++i) {
        if (!press(buttonAt(w, "/Canvas/GaragePanel/Next"), "the garage's Next", r)) return false;
        runUntil(frame, 0.05, [] { return false; });
    }
    if (ui.ModleNum != r.car) r.problems.push_back("the garage shows car " + std::to_string(ui.ModleNum));
    if (ui.buybtn && ui.buybtn->activeInHierarchy() &&
        !press(ui.buybtn->getComponent<engine::Button>(), "the garage's Buy", r))
        return false;
    if (!press(ui.Selectbtn ? ui.Selectbtn->getComponent<engine::Button>() : nullptr, "the garage's Select", r))
        return false;
    if (runUntil(frame, 10, [&] { return ui.startpanel && ui.startpanel->activeInHierarchy(); })) return true;
    r.problems.push_back("the drive did not start");
    return false;
}

inline void readLevel(engine::World& w, MenuDriveReport& r) {
    auto* track = w.findObjectOfType<game::TrackLevel>();
    if (!track || !track->layout()) return;
    r.name = track->layout()->name;
    r.file = track->file;
    for (const game::PieceCopy& c : track->layout()->copies) r.coinsOnCourse += c.prototype == game::prototype::kCoin;
}

/// Notes where along the route each fall happened: a put-back moves the car further in one frame than it can
/// drive, and the autopilot's place and doing of the frame before say where it was and how it went.
struct FallWatch {
    engine::World& w;
    const game::Autopilot* autopilot;
    bool seen = false;
    engine::Vec3 lastAt{0};
    float lastProgress = 0;
    std::string lastDoing;

    void look(MenuDriveReport& r) {
        const engine::GameObject* car = w.findWithTag("Player");
        if (!autopilot || !car) return;
        constexpr float kPutBack = 12; ///< m in a frame: no car drives that far in 1/60 s
        if (seen && glm::length(car->position() - lastAt) > kPutBack) {
            auto* track = w.findObjectOfType<game::TrackLevel>();
            const game::LevelRoute* route = track && track->layout() ? &track->layout()->route : nullptr;
            const int line = route && !route->points.empty() ? route->points[route->indexAt(lastProgress)].line : 0;
            r.fallsAt.push_back(std::to_string(static_cast<int>(lastProgress)) + " m (line " + std::to_string(line) +
                                ", " + lastDoing + ")");
        }
        seen = true;
        lastAt = car->position();
        lastProgress = autopilot->progress;
        lastDoing = autopilot->doing;
    }
};

} // namespace menudetail

/// Plays level `level` of mode `mode` from the main menu with car `car` (menuCarFor's when negative), on the
/// world's saved progress with every level open (`frame` runs one 1/60 s frame of the game), until the
/// completion panel shows, for at most limitSeconds of play after the start.
inline MenuDriveReport driveFromMenu(engine::World& w, const std::function<void()>& frame, int mode, int level,
                                     int car = -1, double limitSeconds = 200) {
    MenuDriveReport r;
    r.mode = mode;
    r.level = level;
    r.car = car < 0 ? menuCarFor(mode, level) : car;
    engine::SettingsStore& store = w.store();
    for (auto [key, value] : {std::pair<const char*, int>{"First", 1},
                              {"compare", 15},
                              {"compare2", 16},
                              {"compare3", 15},
                              {"coinsearned", 5000000},
                              {"bonus_level", level == 15}})
        store.setInt(key, value);
    if (!w.loadSceneNow("VelUser")) {
        r.problems.push_back("the menu did not load");
        return r;
    }
    frame();
    if (!menudetail::openLevel(w, frame, r)) return r;
    if (!menudetail::chooseCar(w, frame, r)) return r;
    menudetail::readLevel(w, r);
    w.controls().set("autopilot", 1);
    const engine::GameObject* panel = w.findPath("/Canvas/Succsess Panel");
    const engine::GameObject* failPanel = w.findPath("/Canvas/Fail_Panel");
    auto* autopilot = w.findObjectOfType<game::Autopilot>();
    menudetail::FallWatch falls{w, autopilot};
    r.completed = menudetail::runUntil(frame, limitSeconds,
                                       [&] {
                                           falls.look(r);
                                           return (panel && panel->activeInHierarchy()) ||
                                                  (failPanel && failPanel->activeInHierarchy());
                                       }) &&
                  panel && panel->activeInHierarchy();
    auto* ui = w.findObjectOfType<game::VelPlayUI>();
    r.seconds = autopilot ? autopilot->seconds : 0;
    r.falls = autopilot ? autopilot->resets : 0;
    r.coins = static_cast<int>(w.store().getInt("coins"));
    if (r.completed) return r;
    const engine::GameObject* body =
        ui && r.car < static_cast<int>(ui->CarModle.size()) ? ui->CarModle[r.car].get() : nullptr;
    std::string what = "no completion panel after " + std::to_string(static_cast<int>(limitSeconds)) + " s";
    if (failPanel && failPanel->activeInHierarchy()) what = "the level failed (" + std::to_string(ui->fail) + " falls)";
    if (body) what += "; the car at " + menudetail::place(body->position());
    if (autopilot)
        what += ", " + std::to_string(static_cast<int>(autopilot->progress)) + " m along the route, " +
                autopilot->doing + (autopilot->gaveUp ? " (the autopilot gave up)" : "");
    for (const std::string& at : r.fallsAt) what += "; fell at " + at;
    r.problems.push_back(what);
    return r;
}

inline std::string menuDriveTitle(const MenuDriveReport& r) {
    return r.name + " (" + r.file + ") with car " + std::to_string(r.car);
}

/// The reports as a table: a row per level with the car, the autopilot's time, falls and coins.
inline std::string menuDriveTable(const std::vector<MenuDriveReport>& reports) {
    std::string out = "level                       car  to bay  falls  coins  result\n";
    char row[200];
    for (const MenuDriveReport& r : reports) {
        std::snprintf(row, sizeof row, "%-26s %4d %6.1f s %4d %4d/%-4d %s\n", r.name.c_str(), r.car, r.seconds, r.falls,
                      r.coins, r.coinsOnCourse, r.problems.empty() ? "ok" : "FAILED");
        out += row;
    }
    return out;
}

} // namespace testsupport
