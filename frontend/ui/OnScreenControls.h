#pragma once
// The engine's hold controls (on-screen pedals and steering) as the front end presses and draws them.
#include <vector>

#include "frontend/ui/UiInput.h"

namespace engine {
class Component;
} // namespace engine

namespace frontend {

/// Whether a component is an on-screen control that pointers hold (an engine::HoldControl).
bool isOnScreenControl(const engine::Component& c);
/// How on-screen controls take presses and look.
std::vector<PressHandler> onScreenControlHandlers();

} // namespace frontend
