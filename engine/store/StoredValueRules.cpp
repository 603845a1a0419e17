/*
 * Turns stored values into the int or float a caller asked for, and decides which values may be
 * written. Reading never converts between the two kinds: a value of the other kind reads as 0,
 * just as a missing one does.
 */
#include "engine/store/StoredValueRules.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

int storedToInt(const std::optional<StoredValue>& value) {
    if (!value) return 0;
    const auto* integer = std::get_if<long long>(&*value);
    if (!integer) return 0;
    // A stored 3000000000 reads as 2147483647; a plain cast would not keep it near the limit.
    if (*integer > INT_MAX) return INT_MAX;
    if (*integer < INT_MIN) return INT_MIN;
    return static_cast<int>(*integer);
}

float storedToFloat(const std::optional<StoredValue>& value) {
    if (!value) return 0.0f;
    const auto* real = std::get_if<double>(&*value);
    if (!real) return 0.0f;
    // Converting a finite double beyond float range is undefined behaviour, so clamp first.
    if (std::isfinite(*real)) return static_cast<float>(std::fmax(-FLT_MAX, std::fmin(FLT_MAX, *real)));
    // Only infinities and NaN get here, and float can represent both.
    return static_cast<float>(*real);
}

bool isSavable(const StoredValue& value) {
    const auto* real = std::get_if<double>(&value);
    // Integers and infinities pass; only NaN is refused.
    return !real || !std::isnan(*real);
}

// The result points into entries, so it is valid only while that vector lives unchanged.
const StoreEntry* firstUnsavable(const std::vector<StoreEntry>& entries) {
    for (const auto& entry : entries)
        if (!isSavable(entry.value)) return &entry;
    return nullptr;
}

std::string refusedWriteMessage(std::string_view key) {
    return "store: refused to save NaN for key '" + std::string(key) + "'; it keeps its previous value";
}

std::string refusedBatchMessage(std::string_view badKey, std::size_t entryCount) {
    return "store: refused to save NaN for key '" + std::string(badKey) + "'; none of the " +
           std::to_string(entryCount) + " keys saved with it were written";
}

} // namespace engine
