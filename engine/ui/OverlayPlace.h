#pragma once
// Where a label drawn over the UI from outside it (the frame-rate overlay) goes so that it hides no control.
#include "engine/ui/UiTree.h"

namespace engine {

/// The top left corner (window px) for a box of `size` px that asks to stand at `at`: there when it covers
/// nothing the UI shows (a control, a text, a small picture such as a HUD plate; full-screen grounds and
/// dims do not count), else straight below the lowest thing it would cover, as often as needed. A box wider
/// than the window still moves down (what shows of it stays clear). Where no such place lies within the
/// height of the screen's usable part, `at` itself.
Vec2 clearOverlayPlace(const UiTree& tree, const Screen& screen, Vec2 at, Vec2 size);

} // namespace engine
