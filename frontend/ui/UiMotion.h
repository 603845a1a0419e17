#pragma once
// How the UI moves, for drawing only. The model shows and hides panels at once; here what appears fades in
// and slides or pops into place, what disappears fades out for a moment from how it last looked, buttons
// sink while held and glow while hovered, and bars (a slider that is no control, an image's fill) run
// toward their value rather than jump. Nothing here changes the model or what a pointer presses: presses
// go to the model's rectangles, drawn or not.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "frontend/ui/UiTree.h"

namespace engine {
class Image;
class Scrollbar;
class Slider;
class Text;
} // namespace engine

namespace frontend {

struct PointerLook;

/// Where an element is drawn: its rectangle scaled by `scale` and moved by `offset` (window px), as an
/// affine map x -> scale * x + offset, and its colours' alpha times `alpha`.
struct Pose {
    float alpha = 1;
    float scale = 1;
    engine::Vec2 offset{0};

    Rect apply(const Rect& r) const { return Rect{r.min * scale + offset, r.size * scale}; }
    /// This pose applied after `inner` (a child's own motion inside its parent's).
    Pose after(const Pose& inner) const {
        return Pose{alpha * inner.alpha, scale * inner.scale, inner.offset * scale + offset};
    }
    /// Scaling by `s` about point `pivot` and moving by `move`, fading to `a`.
    static Pose about(engine::Vec2 pivot, float s, engine::Vec2 move, float a) {
        return Pose{a, s, pivot - pivot * s + move};
    }
};

/// The depth of a button's lip (window px): how far its face goes down when pressed.
inline float buttonLip(const Rect& face, float scale) {
    const float lip = face.size.y * 0.09f;
    return lip < 2 * scale ? 2 * scale : lip > 7 * scale ? 7 * scale : lip;
}

/// How one element is drawn this frame.
struct Motion {
    Pose pose;
    float fill = -1; ///< the fraction a bar shows (0..1), or -1 where it has no bar
    float press = 0; ///< 0 released .. 1 fully down
    float hover = 0; ///< 0 .. 1
};

/// What an element that left the screen last showed, drawn fading out for a moment. Its components are
/// held weakly: a part whose object or component has gone is not drawn, and the ghost ends once its root's
/// object is gone (a scene load).
struct Ghost {
    struct Part {
        UiElement element; ///< as gathered on its last frame; its pointers are refreshed from the refs
        Motion motion;
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Scrollbar> scrollbar;
        engine::Ref<engine::Component> pressable;
        /// The element with its components as they are now, or none when its object has gone.
        bool refresh();
    };
    std::vector<Part> parts; ///< the element and what was drawn inside it, in draw order
    std::uint64_t after = 0; ///< drawn just after this object's element (0: before everything)
    float age = 0;           ///< s since it left
    bool shrink = true;      ///< a dialog shrinks a little as it goes; what covers the window only fades
    /// Its fading pose this frame, applied over each part's last pose.
    Pose fading() const;
};

class UiMotion {
public:
    static constexpr float kFadeIn = 0.18f;     ///< s an appearing element takes to become opaque
    static constexpr float kMoveIn = 0.32f;     ///< s it takes to slide or pop into place
    static constexpr float kFadeOut = 0.16f;    ///< s a disappearing one stays, fading
    static constexpr float kBarTime = 0.16f;    ///< s: a bar covers 63 % of the way to its value in this time
    static constexpr float kLongestStep = 0.1f; ///< s: a slower frame (a scene load) counts as this long

    /// Takes this frame's UI after `seconds` of real time: what is new starts coming in, what is gone
    /// leaves a ghost, and every element's motion is worked out.
    void update(const UiTree& tree, const PointerLook& look, const engine::Screen& screen, float seconds);
    /// The motion of element `index` of the tree last given to update().
    const Motion& of(int index) const { return m_motions[static_cast<size_t>(index)]; }
    const std::vector<Ghost>& ghosts() const { return m_ghosts; }

private:
    enum class Entrance { None, Fade, Slide, Pop };
    struct State {
        long frame = 0; ///< the last frame it was on screen
        float age = 0;  ///< s since it came on screen
        Entrance entrance = Entrance::None;
        float fill = 0, press = 0, hover = 0;
    };

    Entrance entranceOf(const UiTree& tree, int index, const engine::Screen& screen) const;
    Pose entrancePose(const UiElement& e, Entrance entrance, float age) const;
    void animate(const UiElement& e, State& s, const PointerLook& look, float seconds, Motion& m) const;
    void leave(const UiTree& tree, const engine::Screen& screen);
    Ghost ghostOf(size_t root, const UiTree& tree) const;
    void age(float seconds);

    std::unordered_map<std::uint64_t, State> m_states;
    std::vector<Motion> m_motions;
    /// An element of last frame's tree, to ghost what left it (its object may have gone since).
    struct Seen {
        UiElement element;
        engine::Ref<engine::GameObject> object;
        std::uint64_t id = 0;
    };

    std::vector<Seen> m_last;
    std::vector<Motion> m_lastMotions;
    std::vector<bool> m_appeared;      ///< this frame, by element: it came on screen
    std::vector<Entrance> m_entrances; ///< this frame, by element: how it comes in, if it did
    std::vector<Ghost> m_ghosts;
    long m_frame = 0;
};

} // namespace frontend
