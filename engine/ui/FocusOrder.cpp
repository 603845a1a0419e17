/*
 * Picks the next control for a directional move and sorts controls into reading order, working
 * only on their rectangles. Both functions return indices into the caller's vector, so a result
 * holds only while that vector keeps its order.
 */
#include "engine/ui/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {
namespace {

/// The gap between two spans on one axis, 0 where they overlap.
float gap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

} // namespace

int nearestInDirection(const std::vector<Rect>& controls, int from, NavDirection direction) {
    if (from < 0 || from >= static_cast<int>(controls.size())) return -1;
    const Rect& a = controls[static_cast<size_t>(from)];
    const bool horizontal = direction == NavDirection::Left || direction == NavDirection::Right;
    // With y growing downwards, the sign makes along positive for a control that lies the wanted
    // way, so one test serves all four directions.
    const float sign = direction == NavDirection::Right || direction == NavDirection::Down ? 1.0f : -1.0f;
    int best = -1;
    bool bestInCone = false;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        if (i == from) continue;
        const Rect& b = controls[static_cast<size_t>(i)];
        const Vec2 d = b.centre() - a.centre();
        const float along = sign * (horizontal ? d.x : d.y), across = std::abs(horizontal ? d.y : d.x);
        if (along <= 1) continue; // not that way (or level with it)
        const bool inCone = along >= across;
        const float ahead =
            horizontal ? gap(a.min.x, a.max().x, b.min.x, b.max().x) : gap(a.min.y, a.max().y, b.min.y, b.max().y);
        const float aside =
            horizontal ? gap(a.min.y, a.max().y, b.min.y, b.max().y) : gap(a.min.x, a.max().x, b.min.x, b.max().x);
        // Between the rectangles, a gap to the side counting twice; the centres' offset breaks ties.
        const float score = ahead + 2 * aside + 0.1f * across;
        // A candidate inside the 45-degree cone beats one outside it whatever the scores;
        // otherwise the lower score wins, and a tie keeps the earlier index. A gap of 20 ahead, 0
        // aside and centres 10 off scores 21; 5, 10 and 50 score 30 and lose.
        if ((inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
            best = i;
            bestInCone = inCone;
            bestScore = score;
        }
    }
    return best;
}

std::vector<int> readingOrder(const std::vector<Rect>& controls) {
    std::vector<int> byTop(controls.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    auto rect = [&](int i) -> const Rect& { return controls[static_cast<size_t>(i)]; };
    std::stable_sort(byTop.begin(), byTop.end(), [&](int l, int r) { return rect(l).centre().y < rect(r).centre().y; });
    std::vector<int> order;
    for (size_t start = 0; start < byTop.size();) {
        const Rect& first = rect(byTop[start]);
        size_t end = start + 1;
        while (end < byTop.size()) {
            const Rect& next = rect(byTop[end]);
            // Measured from the row's first control, not the previous one, so a staircase of
            // controls cannot drift into one row. Heights 40 and 20 give a tolerance of 10: a
            // centre 8 lower shares the row, one 12 lower starts the next.
            const float tolerance = 0.5f * std::min(first.size.y, next.size.y);
            if (next.centre().y - first.centre().y > tolerance) break;
            ++end;
        }
        std::vector<int> row(byTop.begin() + static_cast<long>(start), byTop.begin() + static_cast<long>(end));
        std::stable_sort(row.begin(), row.end(), [&](int l, int r) { return rect(l).centre().x < rect(r).centre().x; });
        order.insert(order.end(), row.begin(), row.end());
        start = end;
    }
    return order;
}

} // namespace engine
