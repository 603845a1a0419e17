/*
 * Adds two ints in a wider type and clamps the sum to int's range.
 */
#include "game/core/Prefs.h"

#include <climits>

namespace game {

int addSaturating(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

} // namespace game
