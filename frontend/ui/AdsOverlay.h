#pragma once
// What the ads service has on screen, drawn over the game: the banner, an interstitial card with its
// close button, a rewarded video's countdown with a skip button, and native and icon ads inside their
// host objects' rectangles.
#include <cstdint>
#include <set>
#include <vector>

#include "frontend/ui/UiInput.h"

struct ImDrawList;

namespace engine {
class AdsView;
}

namespace frontend {

class UiPainter;

class AdsOverlay {
public:
    /// Takes the pointers while a card or video covers the screen; returns whether it did (the game's UI
    /// then gets none). A press let go on the close or skip button closes the card or skips the video.
    bool update(engine::AdsView& ads, const std::vector<Pointer>& pointers, float width, float height);
    void paint(ImDrawList& list, UiPainter& painter, engine::AdsView& ads, const UiTree& tree, float width,
               float height);
    /// Esc on a card closes it, on a video skips it. Returns whether there was one.
    static bool pressBack(engine::AdsView& ads);

    static Rect closeButton(float width, float height);

private:
    std::set<std::int64_t> m_pressedOnClose;
    std::set<std::int64_t> m_down;
};

} // namespace frontend
