#include "engine/ui/OverlayPlace.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kGap = 4;                ///< px between the box and what it was moved below
constexpr float kLargestPicture = 0.25f; ///< share of the window above which a picture is a ground

// An empty fill (a parking ring before the car stops) or a clear colour draws nothing there.
bool draws(const Image& image) {
    return image.paint().a > 0 && (image.fillMethod == Image::None || image.fillAmount() > 0);
}

bool shows(const UiTree& tree, int index, const Screen& screen) {
    const UiElement& e = tree.elements()[static_cast<size_t>(index)];
    if (tree.covered(index)) return false;
    if (e.button || e.slider || e.scrollbar || e.pressable || (e.text && !e.text->text.empty())) return true;
    return e.image && draws(*e.image) &&
           e.screen.size.x * e.screen.size.y < kLargestPicture * screen.width * screen.height;
}

} // namespace

Vec2 clearOverlayPlace(const UiTree& tree, const Screen& screen, Vec2 at, Vec2 size) {
    const Rect usable = screen.usable();
    Rect box{at, size};
    const int count = static_cast<int>(tree.elements().size());
    // Each move lands below something the box covered, so it ends after at most one move per element.
    for (int move = 0; move <= count; ++move) {
        float below = -1;
        for (int i = 0; i < count; ++i)
            if (shows(tree, i, screen) && box.overlaps(tree.elements()[static_cast<size_t>(i)].screen))
                below = std::max(below, tree.elements()[static_cast<size_t>(i)].screen.max().y);
        if (below < 0) return box.min;
        box.min.y = below + kGap;
        if (box.max().y > usable.max().y) return at;
    }
    return at;
}

} // namespace engine
