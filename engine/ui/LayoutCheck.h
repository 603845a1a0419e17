#pragma once
// Whether a UI fits a window: every control and text on screen, none over another, every text readable.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/UiTree.h"

namespace engine {

class World;

/// The smallest text a player reads at a glance (px).
inline constexpr float kSmallestReadableText = 11;

/// What is wrong with the world's UI as laid out for `screen`, one line per fault, naming the objects:
/// a control (a Button, Slider, Scrollbar or pressable) or a text that lies partly outside the part of the
/// window the UI may use; two of them that overlap (a text inside its own button does not count); a text
/// drawn smaller than kSmallestReadableText. What something drawn over hides (a closed panel under an
/// opaque one) is not seen by the player and is not checked. `overlays` are objects that something outside
/// the UI draws into (icon and native ads): they count as controls, so an ad never covers one.
std::vector<std::string> checkLayout(const World& world, const Screen& screen,
                                     UiTree::PressableTest pressable = nullptr,
                                     const std::vector<std::uint64_t>& overlays = {});

/// What is wrong with a box drawn over the world's UI from outside it (the frame-rate label, `name` in the
/// lines), as laid out for `screen`: lying partly outside the part of the window the UI may use, or covering
/// a control or a text the player sees.
std::vector<std::string> checkDrawnOver(const World& world, const Screen& screen, const Rect& box,
                                        const std::string& name, UiTree::PressableTest pressable = nullptr);

} // namespace engine
