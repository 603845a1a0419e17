#pragma once
// Internal: the layer rule of Collider.h, shared by the broadphase filter and the contact events.
#include <cstdint>

namespace physics::detail {

/// The bit of a layer (0..31).
inline std::uint32_t layerBit(int layer) { return std::uint32_t(1) << (static_cast<unsigned>(layer) & 31u); }

/// Whether two sides meet: each side's mask holds the other's layers (one bit for a collider; for a body's
/// solids taken together, the bits of every layer they sit on and the union of their masks).
inline bool layersMeet(std::uint32_t bitsA, std::uint32_t maskA, std::uint32_t bitsB, std::uint32_t maskB) {
    return (bitsA & maskB) != 0 && (bitsB & maskA) != 0;
}

inline bool layersMeet(int layerA, int maskA, int layerB, int maskB) {
    return layersMeet(layerBit(layerA), static_cast<std::uint32_t>(maskA), layerBit(layerB),
                      static_cast<std::uint32_t>(maskB));
}

} // namespace physics::detail
