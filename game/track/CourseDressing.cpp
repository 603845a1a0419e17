#include "game/track/CourseDressing.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec3;

namespace {

constexpr float kCoinHeight = 1.0f;  ///< m above the driving line
constexpr float kSupportEvery = 32;  ///< m along the route between supports
constexpr float kSupportFoot = -200; ///< supports reach down to here, below the deepest base
constexpr float kFailBelow = 10;     ///< m from the lowest track down to the fail zone's top
constexpr float kFailDepth = 6;      ///< m, the fail zone's own height
constexpr float kFailMargin = 80;    ///< m the fail zone reaches past the course on every side

float yawOf(const Vec3& forward) { return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f; }

} // namespace

void placeCoins(LevelLayout& layout, const std::vector<CoinRun>& runs) {
    const auto& p = layout.route.points;
    for (const CoinRun& run : runs) {
        std::vector<std::size_t> along;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].line == run.line) along.push_back(i);
        if (along.empty()) continue;
        const float first = p[along.front()].distance, last = p[along.back()].distance;
        for (int k = 0; k < run.count; ++k) {
            // Spread over the middle of the piece, clear of its joints.
            const float t =
                run.count == 1 ? 0.5f : 0.15f + 0.7f * static_cast<float>(k) / static_cast<float>(run.count - 1);
            const float d = first + (last - first) * t;
            const std::size_t i = layout.route.indexAt(d);
            layout.copies.push_back({prototype::kCoin, run.line, layout.route.positionAt(d) + Vec3(0, kCoinHeight, 0),
                                     engine::quatFromEulerDegrees({0, yawOf(p[i].forward), 0}), 0, 0});
        }
    }
}

void placeSupports(LevelLayout& layout) {
    if (!layout.look.pillars) return;
    float next = 10;
    for (const RoutePoint& point : layout.route.points) {
        if (point.air || point.distance < next) continue;
        next = point.distance + kSupportEvery;
        const float top = point.position.y - 0.75f - 0.6f; // under the slab, however it leans
        const float height = top - kSupportFoot;
        TrackPart support{"Support",
                          PartShape::Cylinder,
                          Vec3(point.position.x, top - height / 2, point.position.z),
                          engine::Quat(1, 0, 0, 0),
                          Vec3(1.4f, height, 1.4f),
                          layout.look.pillar,
                          false,
                          true};
        layout.parts.push_back(support);
    }
}

void placeFailZone(LevelLayout& layout) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (const TrackPart& part : layout.parts) {
        if (!part.solid) continue;
        // The turned box's reach along each world axis.
        const glm::mat3 turn = glm::mat3_cast(part.rotation);
        Vec3 reach(0);
        for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * (part.size[axis] / 2);
        lo = glm::min(lo, part.position - reach);
        hi = glm::max(hi, part.position + reach);
    }
    if (lo.x > hi.x) lo = hi = Vec3(0);
    layout.lowest = lo;
    layout.highest = hi;
    const Vec3 centre((lo.x + hi.x) / 2, lo.y - kFailBelow - kFailDepth / 2, (lo.z + hi.z) / 2);
    layout.copies.push_back({prototype::kFailZone, 0, centre, engine::Quat(1, 0, 0, 0), hi.x - lo.x + 2 * kFailMargin,
                             hi.z - lo.z + 2 * kFailMargin});
}

} // namespace game
