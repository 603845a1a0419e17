#pragma once
// The vehicle package's on-screen controls as the front end presses them, and the engine note's pitch.
#include <vector>

#include "frontend/ui/UiInput.h"

namespace engine {
class AudioSource;
class Component;
} // namespace engine

namespace frontend {

/// Whether a component is an on-screen control that pointers hold (pedals, steering, handbrake).
bool isOnScreenControl(const engine::Component& c);
/// How each kind of on-screen control takes presses.
std::vector<PressHandler> onScreenControlHandlers();
/// The rate to play a source at: its pitch, times the car's rpm over the engine clip's base rpm when the
/// source plays "engine" on a car.
float enginePitch(const engine::AudioSource& source);

} // namespace frontend
