#pragma once
// The controls help that F1 shows, written from the player's bindings, and the small hint that offers it.
#include <functional>
#include <string>
#include <vector>

#include "frontend/ui/UiTree.h"

struct ImDrawList;

namespace engine {
struct Options;
}

namespace frontend {

class UiPainter;

/// How tall a text is when wrapped to a width (px): UiPainter::textHeight in a window.
using MeasureText = std::function<float(const std::string& text, float px, float width)>;

/// Where the help's lines go in a window: one box, every line below the one before by its own wrapped
/// height, so a long line that wraps never runs into the next; the text shrinks (to 11 px at the least)
/// until the box fits the window.
struct HelpLayout {
    float px = 0;            ///< text size
    Rect box;                ///< the backdrop
    std::vector<Rect> lines; ///< one per line, top to bottom
};
HelpLayout layoutHelp(const std::vector<std::string>& lines, float width, float height, const MeasureText& measure);

/// One line per binding and UI key.
std::vector<std::string> helpLines(const engine::Options& options);

void paintHelp(ImDrawList& list, UiPainter& painter, const std::vector<std::string>& lines, float width, float height);

/// "F1: controls" in the first corner of the UI's part of the window (bottom left, top left, bottom right, top
/// right; above a banner's strip) where it covers no control or text of the UI.
void paintHelpHint(ImDrawList& list, UiPainter& painter, const UiTree& tree, const engine::Screen& screen);

} // namespace frontend
