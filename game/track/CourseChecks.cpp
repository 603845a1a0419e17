/*
 * Moves the driving line of a laid route around obstacles, lowers its speed over crests, and
 * checks that the result can be driven. steerAround and capCrests change the shared LevelRoute,
 * while the three checks only read it and append to the error list. Obstacle positions, crest
 * windows and crossing gaps are all read from the route's distances, so measureRoute must have run
 * before steerAround, which measures again once the points have moved. The respawn and speed mark
 * checks belong after the speeds are planned.
 */
#include "game/track/CourseChecks.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/track/SpeedPlan.h"

namespace game {

using engine::Vec3;

namespace {

constexpr float kCarHalfWidth = 1.2f; ///< m a car needs each side of its line, with a margin
constexpr float kSwerveIn = 30;       ///< m over which the line moves across before an obstacle
constexpr float kSwerveOut = 12;      ///< m over which it comes back after it

std::string seconds(float s) { return std::to_string(static_cast<int>(std::lround(s))); }

std::string wordAt(const std::vector<std::string>& words, int line) {
    return line > 0 && line < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(line)] : "";
}

/// The side offset (m right of the centre line) that passes an obstacle, or none when no car fits by it.
bool laneBeside(const Obstacle& o, float width, float& lane) {
    const float rightRoom = width / 2 - (o.offset + o.halfWidth);
    const float leftRoom = (o.offset - o.halfWidth) + width / 2;
    // The wider side must hold a whole car, 2.4 m. On a 12 m track, an obstacle at offset 1 with
    // half width 2 leaves 3 m right and 5 m left, so the lane is -6 + 2.5 = -3.5, the middle of
    // the left gap.
    if (std::max(rightRoom, leftRoom) < 2 * kCarHalfWidth) return false;
    lane = rightRoom >= leftRoom ? width / 2 - rightRoom / 2 : -width / 2 + leftRoom / 2;
    return true;
}

/// 0 far from the obstacle, 1 beside it, easing in and out.
float swerve(float along, float halfLength) {
    const float before = -halfLength - along, after = along - halfLength;
    // Beside the obstacle neither branch below applies and t stays 1. Halfway through, 15 m before
    // or 6 m after, t is 0.5 and the smoothed result is 0.25 * 2 = 0.5.
    float t = 1;
    if (before > 0) t = 1 - std::min(before / kSwerveIn, 1.0f);
    if (after > 0) t = 1 - std::min(after / kSwerveOut, 1.0f);
    return t * t * (3 - 2 * t);
}

std::string respawnName(const LevelRoute& route, std::size_t k) {
    return k == 0 ? std::string("the start") : "the checkpoint at line " + std::to_string(route.respawns[k].line);
}

} // namespace

void measureRoute(LevelRoute& route) {
    auto& p = route.points;
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i].distance = i == 0 ? 0 : p[i - 1].distance + glm::length(p[i].position - p[i - 1].position);
}

void steerAround(LevelRoute& route, const std::vector<Obstacle>& obstacles, const std::string& file,
                 LevelErrors& errors) {
    auto& p = route.points;
    std::vector<float> shift(p.size(), 0), weight(p.size(), 0);
    for (const Obstacle& o : obstacles) {
        float lane = 0;
        if (o.point >= p.size()) continue;
        if (!laneBeside(o, p[o.point].width, lane)) {
            errors.push_back({file, o.line, o.word, "leaves no room for a car to pass"});
            continue;
        }
        const float middle = p[o.point].distance + o.ahead;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Points in the air keep weight 0, so a flight is not bent sideways; the added 3 m
            // holds the full offset a little before and after the obstacle.
            const float w = p[i].air ? 0 : swerve(p[i].distance - middle, o.length / 2 + 3);
            // Where two obstacles overlap, the stronger pull wins; adding both could push the line
            // off the track. On a tie the earlier obstacle keeps the point.
            if (w > weight[i]) weight[i] = w, shift[i] = lane * w;
        }
    }
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3 across(p[i].forward.z, 0, -p[i].forward.x); // the right of the way the course goes
        // A forward that points straight up or down has no horizontal right, and the length test
        // avoids dividing by zero.
        const float length = glm::length(across);
        if (shift[i] != 0 && length > 1e-4f) p[i].position += across / length * shift[i];
    }
    measureRoute(route);
}

void capCrests(LevelRoute& route) {
    constexpr float kWindow = 6, kGravity = 9.81f, kMargin = 0.8f;
    auto& p = route.points;
    std::size_t before = 0, after = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (p[i].distance - p[before].distance > kWindow) ++before;
        after = std::max(after, i);
        while (after + 1 < p.size() && p[after].distance - p[i].distance < kWindow) ++after;
        if (before == i || after == i) continue;
        bool grounded = true;
        // One point in the air anywhere in the window skips the cap, so speeds close to a jump's
        // lip and landing stay as they are.
        for (std::size_t k = before; k <= after; ++k) grounded = grounded && !p[k].air;
        if (!grounded) continue;
        auto pitch = [&](const Vec3& a, const Vec3& b) {
            return std::atan2(b.y - a.y, glm::length(engine::Vec2(b.x - a.x, b.z - a.z)));
        };
        const float bend = pitch(p[i].position, p[after].position) - pitch(p[before].position, p[i].position);
        if (bend > -0.01f) continue; // level, or a dip (a car is pressed on, not thrown off)
        // Each chord's pitch stands for its midpoint, and the midpoints lie half the window apart,
        // hence the 0.5. With a 12 m window and a bend of -0.1 rad the radius is 60 m; sqrt(9.81 *
        // 60) is 24.3 m/s, which the margin and 3.6 turn into about 70 km/h.
        const float radius = 0.5f * (p[after].distance - p[before].distance) / -bend;
        p[i].speed = std::min(p[i].speed, 3.6f * kMargin * std::sqrt(kGravity * radius));
    }
}

void checkRespawns(const LevelRoute& route, const std::string& file, const std::vector<std::string>& words,
                   LevelErrors& errors) {
    const auto& p = route.points;
    if (p.empty() || route.respawns.empty()) return;
    for (std::size_t k = 0; k < route.respawns.size(); ++k) {
        const std::size_t from = route.respawns[k].point;
        const std::size_t to = k + 1 < route.respawns.size() ? route.respawns[k + 1].point : p.size() - 1;
        std::vector<float> reached;
        const float took = driveFromRest(route, from, to, &reached);
        for (const RouteJump& j : route.jumps) {
            // reached is indexed from the respawn point, so lips outside this stretch must be
            // skipped before it is read; half a km/h short still passes.
            if (j.lip <= from || j.lip > to || reached[j.lip - from] >= j.minSpeed - 0.5f) continue;
            errors.push_back({file, route.respawns[k].line, wordAt(words, route.respawns[k].line),
                              "too short a run-up from " + respawnName(route, k) + " to the jump at line " +
                                  std::to_string(j.line) + ": a car reaches " + seconds(reached[j.lip - from]) +
                                  " km/h of the " + seconds(j.minSpeed) + " it needs"});
        }
        if (took <= kMaxRespawnGap) continue;
        // Report at the piece where the drive from this respawn point passes the limit.
        std::size_t at = from;
        float spent = 0;
        while (at < to && spent <= kMaxRespawnGap) spent += driveFromRest(route, at, at + 1), ++at;
        errors.push_back({file, p[at].line, wordAt(words, p[at].line),
                          seconds(took) + " s of driving from " + respawnName(route, k) +
                              " to the next place a fall puts the car back; place a checkpoint within " +
                              seconds(kMaxRespawnGap) + " s"});
    }
}

void checkSpeedMarks(const LevelRoute& route, const std::vector<SpeedMark>& marks, const std::string& file,
                     LevelErrors& errors) {
    const auto& p = route.points;
    for (const SpeedMark& mark : marks) {
        std::size_t nearest = 0;
        // On a tie the earlier point stays, and on an empty route the test below stops before
        // nearest is used.
        for (std::size_t i = 1; i < p.size(); ++i)
            if (glm::length(p[i].position - mark.at) < glm::length(p[nearest].position - mark.at)) nearest = i;
        if (p.empty() || p[nearest].planned >= mark.above) continue;
        errors.push_back({file, mark.line, mark.word,
                          "the car comes here at " + seconds(p[nearest].planned) + " km/h; it needs " +
                              seconds(mark.above) + " (a side jump starts above 70 km/h)"});
    }
}

void checkCrossings(const LevelRoute& route, const std::string& file, const std::vector<std::string>& words,
                    LevelErrors& errors) {
    constexpr float kCell = 8, kApart = 40, kHeadroom = 4.5f;
    const auto& p = route.points;
    std::unordered_map<long long, std::vector<std::size_t>> cells;
    auto key = [&](float x, float z) {
        return (static_cast<long long>(std::floor(x / kCell)) << 32) ^
               static_cast<long long>(static_cast<unsigned>(std::floor(z / kCell)));
    };
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!p[i].air) cells[key(p[i].position.x, p[i].position.z)].push_back(i);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i].air) continue;
        // Two 8 m cells each way cover at least 16 m around the point, so the mean width of two
        // stretches must not exceed that.
        for (int dx = -2; dx <= 2; ++dx)
            for (int dz = -2; dz <= 2; ++dz) {
                auto it = cells.find(key(p[i].position.x + dx * kCell, p[i].position.z + dz * kCell));
                if (it == cells.end()) continue;
                for (std::size_t j : it->second) {
                    // j > i takes each pair once, and points less than 40 m apart along the route
                    // are neighbours, which would overlap by nature.
                    if (j <= i || p[j].distance - p[i].distance < kApart) continue;
                    const Vec3 d = p[j].position - p[i].position;
                    const float reach = (p[i].width + p[j].width) / 2;
                    // 4.5 m of height lets one stretch bridge another. Below that, two 12 m wide
                    // stretches clash when their centres are under 12 m apart on the ground plane.
                    if (std::abs(d.y) >= kHeadroom || d.x * d.x + d.z * d.z >= reach * reach) continue;
                    errors.push_back({file, p[j].line, wordAt(words, p[j].line),
                                      "runs into the course laid at line " + std::to_string(p[i].line)});
                    // One overlap spans many pairs of points, so only the first found is reported.
                    return;
                }
            }
    }
}

} // namespace game
