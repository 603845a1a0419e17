#include "frontend/ui/UiMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {
namespace {

using engine::Vec2;

constexpr float kSlide = 18;       ///< layout units a panel rises through as it comes in
constexpr float kPopFrom = 0.9f;   ///< the scale a dialog pops from
constexpr float kShrinkTo = 0.96f; ///< the scale a leaving dialog shrinks to
constexpr size_t kMostGhosts = 8;
constexpr float kPressDown = 0.03f, kPressUp = 0.08f, kHoverTime = 0.06f; ///< s

float unit(float t) { return std::clamp(t, 0.0f, 1.0f); }
float easeOutCubic(float t) { return 1 - std::pow(1 - unit(t), 3.0f); }
/// Overshoots a little before it settles, as a popped dialog does.
float easeOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1, u = unit(t) - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}
/// Moves `value` toward `target` as a first-order lag of time constant `tau` over `seconds`.
float approach(float value, float target, float seconds, float tau) {
    const float next = target + (value - target) * std::exp(-seconds / tau);
    return std::abs(next - target) < 1e-3f ? target : next; // settled: no endless creep
}

bool isBox(const UiElement& e) { return e.image && e.image->sprite == "panel"; }

/// The fraction a bar shows now, or -1 for an element without one.
float barTarget(const UiElement& e) {
    if (e.slider) {
        const float span = e.slider->maxValue - e.slider->minValue;
        return span != 0 ? std::clamp((e.slider->value() - e.slider->minValue) / span, 0.0f, 1.0f) : 0;
    }
    if (e.image && e.image->fillMethod != engine::Image::None) return e.image->fillAmount();
    return -1;
}

/// The component of the object whose address is `seen`, if the object still has it.
template <class C>
engine::Ref<C> stillThere(engine::GameObject& object, C* seen) {
    if (!seen) return nullptr;
    for (auto& c : object.components())
        if (c.get() == seen) return engine::Ref<C>(seen);
    return nullptr;
}

} // namespace

bool Ghost::Part::refresh() {
    if (!object) return false;
    element.object = object.get();
    element.image = image.get();
    element.text = text.get();
    element.button = button.get();
    element.slider = slider.get();
    element.scrollbar = scrollbar.get();
    element.pressable = pressable.get();
    return true;
}

Pose Ghost::fading() const {
    const float t = unit(age / UiMotion::kFadeOut);
    const Part& root = parts.front();
    const Vec2 pivot = root.motion.pose.apply(root.element.screen).centre();
    return Pose::about(pivot, shrink ? 1 - (1 - kShrinkTo) * t : 1, Vec2(0), 1 - t * t);
}

UiMotion::Entrance UiMotion::entranceOf(const UiTree& tree, int index, const engine::Screen& screen) const {
    const UiElement& e = tree.elements()[static_cast<size_t>(index)];
    if (e.parent >= 0 && m_appeared[static_cast<size_t>(e.parent)]) {
        // It came with its parent, and moves with it; inside a backdrop that fades in, though, a dialog pops
        // and the rest slides.
        if (m_entrances[static_cast<size_t>(e.parent)] != Entrance::Fade) return Entrance::None;
        return isBox(e) ? Entrance::Pop : Entrance::Slide;
    }
    const Rect usable = screen.usable();
    const bool covers = e.screen.size.x >= usable.size.x * 0.9f && e.screen.size.y >= usable.size.y * 0.9f;
    if (covers) return e.image ? Entrance::Fade : Entrance::Slide;
    return Entrance::Pop;
}

void UiMotion::update(const UiTree& tree, const PointerLook& look, const engine::Screen& screen, float seconds) {
    seconds = std::clamp(seconds, 0.0f, kLongestStep);
    ++m_frame;
    age(seconds);
    const auto& elements = tree.elements();
    m_motions.assign(elements.size(), Motion{});
    m_appeared.assign(elements.size(), false);
    m_entrances.assign(elements.size(), Entrance::None);
    for (size_t i = 0; i < elements.size(); ++i) {
        const UiElement& e = elements[i];
        auto [it, appeared] = m_states.try_emplace(e.object->id());
        State& s = it->second;
        if (appeared) {
            m_appeared[i] = true;
            s.entrance = m_entrances[i] = entranceOf(tree, static_cast<int>(i), screen);
            // What comes back while it fades out is drawn as itself again.
            std::erase_if(m_ghosts, [&](const Ghost& g) { return g.parts.front().object.get() == e.object; });
        } else {
            s.age += seconds;
        }
        s.frame = m_frame;
        Motion& m = m_motions[i];
        Pose own = entrancePose(e, s.entrance, s.age);
        // What a button holds (its caption, its price) goes down with its face.
        if (e.parent >= 0)
            if (const UiElement& p = elements[static_cast<size_t>(e.parent)]; p.button)
                own.offset.y += buttonLip(p.screen, p.scale) * m_motions[static_cast<size_t>(e.parent)].press;
        m.pose = e.parent >= 0 ? m_motions[static_cast<size_t>(e.parent)].pose.after(own) : own;
        animate(e, s, look, appeared ? 0 : seconds, m);
    }
    leave(tree, screen);
    std::erase_if(m_states, [this](const auto& entry) { return entry.second.frame != m_frame; });
    m_last.clear();
    for (const UiElement& e : elements)
        m_last.push_back({e, engine::Ref<engine::GameObject>(e.object), e.object->id()});
    m_lastMotions = m_motions;
}

Pose UiMotion::entrancePose(const UiElement& e, Entrance entrance, float age) const {
    const float alpha = 1 - (1 - unit(age / kFadeIn)) * (1 - unit(age / kFadeIn));
    const float move = age / kMoveIn;
    switch (entrance) {
    case Entrance::None: return Pose{};
    case Entrance::Fade: return Pose{alpha, 1, Vec2(0)};
    case Entrance::Slide: return Pose{alpha, 1, Vec2(0, kSlide * e.scale * (1 - easeOutCubic(move)))};
    case Entrance::Pop:
        return Pose::about(e.screen.centre(), kPopFrom + (1 - kPopFrom) * easeOutBack(move), Vec2(0), alpha);
    }
    return Pose{};
}

void UiMotion::animate(const UiElement& e, State& s, const PointerLook& look, float seconds, Motion& m) const {
    const std::uint64_t id = e.object->id();
    const float pressed = look.held.count(id) ? 1.0f : 0.0f;
    s.press = approach(s.press, pressed, seconds, pressed > s.press ? kPressDown : kPressUp);
    s.hover = approach(s.hover, look.hovered.count(id) ? 1.0f : 0.0f, seconds, kHoverTime);
    m.press = s.press;
    m.hover = s.hover;
    const float target = barTarget(e);
    if (target < 0) return;
    // A control follows the pointer that drags it; a bar that only shows a value runs toward it.
    const bool control = e.slider && e.slider->interactable;
    s.fill = control ? target : approach(s.fill, target, seconds, kBarTime);
    m.fill = s.fill;
}

void UiMotion::leave(const UiTree& tree, const engine::Screen& screen) {
    const Rect usable = screen.usable();
    for (size_t j = 0; j < m_last.size(); ++j) {
        const Seen& seen = m_last[j];
        if (tree.indexOf(seen.id) >= 0 || !seen.object) continue; // still there, or destroyed with its scene
        const int parent = seen.element.parent;
        if (parent >= 0 && tree.indexOf(m_last[static_cast<size_t>(parent)].id) < 0) continue; // in its parent's
        if (m_ghosts.size() >= kMostGhosts) m_ghosts.erase(m_ghosts.begin());
        m_ghosts.push_back(ghostOf(j, tree));
        const Rect& r = seen.element.screen;
        m_ghosts.back().shrink = !(r.size.x >= usable.size.x * 0.9f && r.size.y >= usable.size.y * 0.9f);
    }
}

Ghost UiMotion::ghostOf(size_t root, const UiTree& tree) const {
    auto inside = [&](size_t k) {
        int p = static_cast<int>(k);
        while (p > static_cast<int>(root)) p = m_last[static_cast<size_t>(p)].element.parent;
        return p == static_cast<int>(root);
    };
    Ghost g;
    for (size_t k = root; k < m_last.size() && (k == root || inside(k)); ++k) {
        Ghost::Part part;
        part.element = m_last[k].element;
        part.element.parent = k == root ? -1 : part.element.parent - static_cast<int>(root);
        part.motion = m_lastMotions[k];
        part.object = m_last[k].object;
        if (engine::GameObject* o = part.object.get()) {
            part.image = stillThere(*o, part.element.image);
            part.text = stillThere(*o, part.element.text);
            part.button = stillThere(*o, part.element.button);
            part.slider = stillThere(*o, part.element.slider);
            part.scrollbar = stillThere(*o, part.element.scrollbar);
            part.pressable = stillThere(*o, part.element.pressable);
        }
        g.parts.push_back(std::move(part));
    }
    // It is drawn where it was: after the nearest element before it that is still on screen.
    for (size_t k = root; k-- > 0;)
        if (tree.indexOf(m_last[k].id) >= 0) {
            g.after = m_last[k].id;
            break;
        }
    return g;
}

void UiMotion::age(float seconds) {
    for (Ghost& g : m_ghosts) g.age += seconds;
    std::erase_if(m_ghosts, [](const Ghost& g) { return g.age >= kFadeOut || !g.parts.front().object; });
}

} // namespace frontend
