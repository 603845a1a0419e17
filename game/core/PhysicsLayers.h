#pragma once

// The collision layers the game puts colliders on (physics::Collider::setLayer; everything else is on
// layer 0 and meets every layer).
namespace game {

/// The car's four parking sensors and the parking bay's side volumes (`colliders`): the sensors meet this
/// layer only, so every other volume of a level (coins, the bay's "Finish", water) hears the car's body alone.
inline constexpr int kParkingSensorLayer = 1;

} // namespace game
