#pragma once
// Drives a level of the level lab with its autopilot, headless, and reports how it went: the proof that
// every level can be finished (tests/track/LevelDriveTest.cpp) and the table of times, falls and coins
// (bench/bench_level_drives.cpp). The world must hold the lab scene, loaded and run for a frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "game/autopilot/Autopilot.h"
#include "game/track/LabCar.h"
#include "game/track/LevelLab.h"
#include "game/track/LevelLayout.h"
#include "game/track/TrackLevel.h"

namespace testsupport {

struct LevelDriveReport {
    int mode = 0, level = 0;
    std::string name; ///< "Mega Ramps 7", from the level file
    std::string file;
    bool arrived = false; ///< stopped in the finish bay
    float length = 0;     ///< m of route
    float seconds = 0;    ///< s of play from the start to the stop in the bay (or to the end of trying)
    int falls = 0;        ///< times the car was put back
    int coins = 0, coinsOnCourse = 0;
    float fastestJump = 0;             ///< km/h: the highest take-off speed a jump of the level asks for
    float fastest = 0;                 ///< km/h: the highest speed the route plans anywhere
    float longestStall = 0;            ///< s the car went at the longest without getting further
    std::vector<std::string> problems; ///< what went wrong, each located; empty for a good drive
};

/// s without getting further along the route that count as stuck.
inline constexpr float kStuck = 15;

/// Every level of the lab as (mode, level index): 15 Mega Ramps, 15 Impossible Tracks and its bonus
/// level (index 15), 15 Deadly Tracks.
inline std::vector<std::pair<int, int>> labLevels() {
    std::vector<std::pair<int, int>> out;
    for (int mode = 0; mode < 3; ++mode)
        for (int level = 0; level < (mode == 1 ? 16 : 15); ++level) out.emplace_back(mode, level);
    return out;
}

namespace detail {

inline std::string metres(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

inline std::string placeOf(const engine::Vec3& p) { return metres(p.x) + "," + metres(p.y) + "," + metres(p.z); }

inline std::size_t nearestPoint(const game::LevelRoute& route, const engine::Vec3& at) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < route.points.size(); ++i)
        if (glm::length(route.points[i].position - at) < glm::length(route.points[best].position - at)) best = i;
    return best;
}

/// Whether a point lies inside a solid part of the track (a slab, a ramp, the bay's wall), turned with it.
inline bool insideSolid(const game::LevelLayout& layout, const engine::Vec3& p) {
    for (const game::TrackPart& part : layout.parts) {
        if (!part.solid) continue;
        const engine::Vec3 local = glm::inverse(part.rotation) * (p - part.position);
        if (glm::all(glm::lessThan(glm::abs(local), part.size * 0.5f))) return true;
    }
    return false;
}

/// A car put back must face along the route and stand clear of every solid part but the road under it:
/// points through the space a car fills, 0.35 m to 1.2 m above the road (its root stands 1 m above it).
/// Adds what is wrong with a car's root put at `at`, turned by `rotation`, to problems.
inline void checkRespawn(const game::LevelLayout& layout, const engine::Vec3& at, const engine::Quat& rotation,
                         std::vector<std::string>& problems) {
    const game::LevelRoute& route = layout.route;
    const game::RoutePoint& near = route.points[nearestPoint(route, at)];
    const engine::Vec3 forward = rotation * engine::kForward;
    const engine::Vec2 heading = glm::normalize(engine::Vec2(forward.x, forward.z) + engine::Vec2(0, 1e-6f));
    const engine::Vec2 way = glm::normalize(engine::Vec2(near.forward.x, near.forward.z) + engine::Vec2(0, 1e-6f));
    const std::string where = "put back at " + placeOf(at) + " (line " + std::to_string(near.line) + ")";
    if (glm::dot(heading, way) < 0.7f) problems.push_back(where + " facing away from the route");
    for (float x : {-0.9f, 0.0f, 0.9f})
        for (float y : {-0.65f, 0.2f})
            for (float z : {-2.1f, 0.0f, 2.1f})
                if (insideSolid(layout, at + rotation * engine::Vec3(x, y, z))) {
                    problems.push_back(where + " inside the track's solid parts");
                    return;
                }
}

} // namespace detail

/// Plays level `level` of mode `mode` in the lab and lets the autopilot drive it to a stop in the bay,
/// checking each put-back, for at most limitSeconds of play in frames of 1/60 s.
inline LevelDriveReport driveLevel(engine::World& world, int mode, int level, double limitSeconds = 300) {
    LevelDriveReport report;
    report.mode = mode;
    report.level = level;
    auto* lab = world.findObjectOfType<game::LevelLab>();
    auto* autopilot = world.findObjectOfType<game::Autopilot>();
    if (!lab || !autopilot || !lab->car) {
        report.problems.push_back("the world holds no level lab with its autopilot and car");
        return report;
    }
    lab->mode = mode;
    lab->level = level;
    lab->Play();
    world.frame(1.0 / 60);
    auto* track = world.findObjectOfType<game::TrackLevel>();
    if (!track || !track->layout()) {
        report.problems.push_back("mode " + std::to_string(mode) + " level " + std::to_string(level) +
                                  " was not built");
        return report;
    }
    const game::LevelLayout& layout = *track->layout();
    report.name = layout.name;
    report.file = track->file;
    report.length = layout.route.length();
    for (const game::PieceCopy& c : layout.copies) report.coinsOnCourse += c.prototype == game::prototype::kCoin;
    for (const game::RouteJump& j : layout.route.jumps) report.fastestJump = std::max(report.fastestJump, j.speed);
    for (const game::RoutePoint& p : layout.route.points) report.fastest = std::max(report.fastest, p.planned);
    autopilot->engaged = true;
    int resets = 0;
    for (double t = 0; t < limitSeconds && !autopilot->arrived && !autopilot->gaveUp; t += 1.0 / 60) {
        world.frame(1.0 / 60);
        if (autopilot->resets == resets) continue;
        resets = autopilot->resets;
        detail::checkRespawn(layout, lab->car->position(), lab->car->rotation(), report.problems);
    }
    report.arrived = autopilot->arrived;
    report.seconds = autopilot->seconds;
    report.falls = autopilot->resets;
    report.longestStall = autopilot->longestStall;
    if (auto* labCar = lab->car->getComponent<game::LabCar>()) report.coins = labCar->coins;
    if (!report.arrived) {
        const game::LevelRoute& route = layout.route;
        const std::string line = std::to_string(route.points[route.indexAt(autopilot->progress)].line);
        report.problems.push_back(std::string(autopilot->gaveUp ? "the autopilot gave up" : "out of time") +
                                  ": the car at " + detail::placeOf(lab->car->position()) + ", " +
                                  detail::metres(autopilot->progress) + " m of " + detail::metres(report.length) +
                                  " m along the route (line " + line + "), " + autopilot->doing);
    }
    if (report.longestStall >= kStuck) {
        const game::LevelRoute& route = layout.route;
        report.problems.push_back("stuck for " + detail::metres(report.longestStall) + " s without getting further, " +
                                  detail::metres(autopilot->longestStallAt) + " m along the route (line " +
                                  std::to_string(route.points[route.indexAt(autopilot->longestStallAt)].line) + ")");
    }
    autopilot->engaged = false;
    return report;
}

/// One report as the problems' heading: "Mega Ramps 7 (levels/megaramps7.lvl)".
inline std::string levelTitle(const LevelDriveReport& r) { return r.name + " (" + r.file + ")"; }

/// The reports as a table: a row per level with its length, the autopilot's time, falls and coins, and the
/// speeds the level asks of a car (the fastest take-off and the fastest planned stretch).
inline std::string driveTable(const std::vector<LevelDriveReport>& reports) {
    std::string out = "level                        length   time  falls  coins   jump  fastest  result\n";
    char row[200];
    for (const LevelDriveReport& r : reports) {
        std::snprintf(row, sizeof row, "%-26s %6.0f m %5.1f s %4d %4d/%-4d %4.0f %6.0f km/h  %s\n", r.name.c_str(),
                      r.length, r.seconds, r.falls, r.coins, r.coinsOnCourse, r.fastestJump, r.fastest,
                      r.problems.empty() ? "ok" : "FAILED");
        out += row;
    }
    return out;
}

} // namespace testsupport
