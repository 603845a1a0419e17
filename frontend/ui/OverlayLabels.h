#pragma once
struct ImDrawList;

namespace engine {
class Overlay;
}

namespace frontend {

class Fonts;

/// Draws the labels of the game's immediate-mode overlay (engine::Overlay), each in its rectangle at its
/// anchor, unwrapped, over everything else.
void paintOverlay(ImDrawList& list, Fonts& fonts, const engine::Overlay& overlay);

} // namespace frontend
