/*
 * Flattens a world's canvases into one list in draw order and answers questions about it. gather()
 * throws the old list away and walks each canvas depth first through visit(), so a parent stands
 * before its children and an element's index is also its draw depth. The queries read only the
 * last gathered list: indices and element pointers taken from it mean nothing after the next
 * gather().
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

template <class T>
T* enabledComponent(const GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

bool hasCanvasAncestor(const GameObject& o) {
    for (auto* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

} // namespace

void UiTree::gather(const World& world, const Screen& screen, PressableTest pressable) {
    m_elements.clear();
    m_byObject.clear();
    m_worldTexts.clear();
    std::vector<Canvas*> canvases;
    // A canvas inside another is reached by visit() from the outer one; as a root of its own it
    // would be listed twice.
    for (Component* c : world.findComponents(typeid(Canvas)))
        if (c->enabled() && !hasCanvasAncestor(c->gameObject())) canvases.push_back(static_cast<Canvas*>(c));
    // Stable, so that canvases of equal sortOrder keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : canvases) {
        const CanvasFit fit =
            fitCanvas(static_cast<float>(canvas->referenceWidth), static_cast<float>(canvas->referenceHeight), screen);
        const Rect root = fit.root();
        for (auto& child : canvas->gameObject().children())
            if (child->activeInHierarchy()) visit(*child, root, fit, -1, pressable);
    }
    for (Component* c : world.findComponents(typeid(Text))) {
        auto* t = static_cast<Text*>(c);
        if (t->worldSpace && t->enabled()) m_worldTexts.push_back(t);
    }
}

void UiTree::visit(GameObject& object, const Rect& parentLayout, const CanvasFit& fit, int parent,
                   PressableTest pressable) {
    // bubble() and within() follow parent links, so they stop here. The rectangle and scale still
    // come from the outer canvas.
    if (object.getComponent<Canvas>()) parent = -1; // a nested canvas starts its own tree
    auto* layout = object.getComponent<RectLayout>();
    Rect rect = layout ? layoutRect(parentLayout, *layout) : parentLayout;
    UiElement e;
    e.object = &object;
    e.screen = toScreen(rect, fit);
    e.scale = fit.scale;
    e.depth = static_cast<int>(m_elements.size());
    e.parent = parent;
    e.image = enabledComponent<Image>(object);
    e.text = enabledComponent<Text>(object);
    if (e.text && e.text->worldSpace) e.text = nullptr;
    e.button = enabledComponent<Button>(object);
    e.slider = enabledComponent<Slider>(object);
    e.scrollbar = enabledComponent<Scrollbar>(object);
    if (pressable)
        for (auto& c : object.components())
            if (c->enabled() && pressable(*c)) e.pressable = c.get();
    // An index, not a pointer, goes to the children: the vector may move its elements as the
    // recursion adds more.
    const int index = static_cast<int>(m_elements.size());
    m_byObject[object.id()] = m_elements.size();
    m_elements.push_back(e);
    for (auto& child : object.children())
        if (child->activeInHierarchy()) visit(*child, rect, fit, index, pressable);
}

const UiElement* UiTree::find(std::uint64_t objectId) const {
    auto it = m_byObject.find(objectId);
    return it == m_byObject.end() ? nullptr : &m_elements[it->second];
}

int UiTree::indexOf(std::uint64_t objectId) const {
    auto it = m_byObject.find(objectId);
    return it == m_byObject.end() ? -1 : static_cast<int>(it->second);
}

bool UiTree::within(int inner, int outer) const {
    for (int i = inner; i >= 0; i = m_elements[static_cast<size_t>(i)].parent)
        if (i == outer) return true;
    return false;
}

// Say a panel's button is element 3 and a dialog's plain backdrop is element 7 over its centre.
// hit() gives 7, which is later and not inside 3, and bubble() finds no control from it, so 3 is
// covered. When nothing blocks at the centre hit() gives -1, which counts as not covered.
bool UiTree::covered(int index) const {
    const int top = hit(m_elements[static_cast<size_t>(index)].screen.centre());
    if (top <= index || within(top, index)) return false;
    // Another control drawn over it overlaps it (a fault of the layout) rather than hiding it.
    const int control =
        bubble(top, [](const UiElement& e) { return e.button || e.slider || e.scrollbar || e.pressable; });
    return control < 0;
}

// Walks from the last drawn to the first, so the topmost match wins. An element with nothing but
// text lets the pointer through.
int UiTree::hit(Vec2 point) const {
    for (int i = static_cast<int>(m_elements.size()) - 1; i >= 0; --i) {
        const UiElement& e = m_elements[static_cast<size_t>(i)];
        if (e.blocksPointer() && e.screen.contains(point)) return i;
    }
    return -1;
}

} // namespace engine
