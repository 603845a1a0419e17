/*
 * Passes the primary pointer's held state and horizontal step to the engine's controls,
 * remembering the last position and values between calls.
 */
#include "frontend/input/PointerControls.h"

#include "engine/input/Controls.h"
#include "frontend/ui/UiInput.h"

namespace frontend {

namespace {
constexpr float kMouseXPerPixel = 0.1f;
}

void PointerControls::apply(const Pointer& primary, engine::Controls& controls) {
    const float held = primary.down ? 1.0f : 0.0f;
    // The first call has no earlier position, so it reports 0.
    const float moved = m_lastX ? (primary.position.x - *m_lastX) * kMouseXPerPixel : 0.0f;
    m_lastX = primary.position.x;
    if (held != m_held) controls.set("pointer", m_held = held);
    if (moved != m_moved) controls.set("Mouse X", m_moved = moved);
}

} // namespace frontend
