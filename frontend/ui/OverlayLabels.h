#pragma once
struct ImDrawList;

namespace engine {
class Overlay;
class UiTree;
struct Screen;
} // namespace engine

namespace frontend {

class Fonts;

/// Draws the labels of the game's immediate-mode overlay (engine::Overlay), each at its anchor in its
/// rectangle, unwrapped, over everything else, on the theme's glass plate like the HUD's counters. A label
/// that would hide one of the UI's controls or texts (`tree`, laid out for `screen`) moves below them.
void paintOverlay(ImDrawList& list, Fonts& fonts, const engine::Overlay& overlay, const engine::UiTree& tree,
                  const engine::Screen& screen);

} // namespace frontend
