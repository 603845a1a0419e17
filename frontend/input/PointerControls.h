#pragma once
#include <optional>

namespace engine {
class Controls;
}

namespace frontend {

struct Pointer;

/// The primary pointer (the mouse, which touch also drives) as two named controls for scripts that read it
/// the way phone games do: "pointer" is 1 while it is held, 0 otherwise; "Mouse X" is its horizontal
/// movement this frame in tenths of a window px (right positive). Like the keyboard's controls, a value is
/// written only when it changes, so a script's `input` holds until the pointer moves.
class PointerControls {
public:
    void apply(const Pointer& primary, engine::Controls& controls);

private:
    std::optional<float> m_lastX;
    float m_held = -1, m_moved = -1; ///< last written values; -1 before the first write
};

} // namespace frontend
