#pragma once
// The order of focus among controls on screen, from their rectangles alone (window px, top-left origin).
#include <vector>

#include "engine/ui/UiLayout.h"

namespace engine {

enum class NavDirection { Up, Down, Left, Right };

/// The control to move to from `from` in the direction pressed, or -1 when none lies that way. A control
/// counts when its centre lies beyond `from`'s in that direction, and those within 45 degrees of it come
/// first. Of those the nearest wins, measured between the rectangles, a gap to the side counting twice: so
/// one in line (the rectangles side by side across the move) beats one off to the side.
int nearestInDirection(const std::vector<Rect>& controls, int from, NavDirection direction);

/// Reading order: rows from the top (controls whose centres lie within half the smaller height of each
/// other share a row), each row from the left. Returns the indices in that order.
std::vector<int> readingOrder(const std::vector<Rect>& controls);

} // namespace engine
