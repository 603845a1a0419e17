/*
 * Clamps a held control's press when it is written and gates it when it is read.
 */
#include "engine/ui/HoldControl.h"

#include <algorithm>

namespace engine {

// The negated test also catches NaN, which std::min would pass through.
void HoldControl::setPressed(float amount) { m_pressed = !(amount > 0) ? 0 : std::min(amount, 1.0f); }

float HoldControl::amount() const { return isActiveAndEnabled() && interactable ? m_pressed : 0; }

} // namespace engine
