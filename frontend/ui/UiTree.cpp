#include "frontend/ui/UiTree.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace frontend {
namespace {

template <class T>
T* enabledComponent(const engine::GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

bool hasCanvasAncestor(const engine::GameObject& o) {
    for (auto* p = o.parent(); p; p = p->parent())
        if (p->getComponent<engine::Canvas>()) return true;
    return false;
}

} // namespace

void UiTree::gather(const engine::World& world, float windowWidth, float windowHeight, PressableTest pressable) {
    m_elements.clear();
    m_byObject.clear();
    m_worldTexts.clear();
    std::vector<engine::Canvas*> canvases;
    for (engine::Component* c : world.findComponents(typeid(engine::Canvas)))
        if (c->enabled() && !hasCanvasAncestor(c->gameObject())) canvases.push_back(static_cast<engine::Canvas*>(c));
    std::stable_sort(canvases.begin(), canvases.end(), [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
    for (engine::Canvas* canvas : canvases) {
        CanvasFit fit = fitCanvas(static_cast<float>(canvas->referenceWidth),
                                  static_cast<float>(canvas->referenceHeight), windowWidth, windowHeight);
        Rect root{engine::Vec2(0), fit.extent};
        for (auto& child : canvas->gameObject().children())
            if (child->activeInHierarchy()) visit(*child, root, fit, -1, pressable);
    }
    for (engine::Component* c : world.findComponents(typeid(engine::Text))) {
        auto* t = static_cast<engine::Text*>(c);
        if (t->worldSpace && t->enabled()) m_worldTexts.push_back(t);
    }
}

void UiTree::visit(engine::GameObject& object, const Rect& parentLayout, const CanvasFit& fit, int parent,
                   PressableTest pressable) {
    if (object.getComponent<engine::Canvas>()) parent = -1; // a nested canvas starts its own tree
    auto* layout = object.getComponent<engine::RectLayout>();
    Rect rect = layout ? layoutRect(parentLayout, *layout) : parentLayout;
    UiElement e;
    e.object = &object;
    e.screen = toScreen(rect, fit);
    e.scale = fit.scale;
    e.depth = static_cast<int>(m_elements.size());
    e.parent = parent;
    e.image = enabledComponent<engine::Image>(object);
    e.text = enabledComponent<engine::Text>(object);
    if (e.text && e.text->worldSpace) e.text = nullptr;
    e.button = enabledComponent<engine::Button>(object);
    e.slider = enabledComponent<engine::Slider>(object);
    e.scrollbar = enabledComponent<engine::Scrollbar>(object);
    if (pressable)
        for (auto& c : object.components())
            if (c->enabled() && pressable(*c)) e.pressable = c.get();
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

int UiTree::hit(engine::Vec2 point) const {
    for (int i = static_cast<int>(m_elements.size()) - 1; i >= 0; --i) {
        const UiElement& e = m_elements[static_cast<size_t>(i)];
        if (e.blocksPointer() && e.screen.contains(point)) return i;
    }
    return -1;
}

} // namespace frontend
