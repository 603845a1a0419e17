#pragma once
// The world's notices (saving is off, ...) as a strip along the top of the screen, over the game and its
// UI, one line each.
struct ImDrawList;

namespace engine {
class Notices;
}

namespace frontend {

class UiPainter;

/// Draws nothing when there are no notices.
void paintNotices(ImDrawList& list, UiPainter& painter, const engine::Notices& notices, float width, float height);

} // namespace frontend
