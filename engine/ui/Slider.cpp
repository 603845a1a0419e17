#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/Actions.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void ValueControl::reflect(TypeBuilder<ValueControl>& t) {
    t.field("interactable", &ValueControl::interactable);
    t.field("onValueChanged", &ValueControl::onValueChanged);
}

void Slider::reflect(TypeBuilder<Slider>& t) {
    t.inherit<ValueControl>();
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.property("value", &Slider::value, &Slider::setValue); // after the range, so it clamps to it
}

void Scrollbar::reflect(TypeBuilder<Scrollbar>& t) {
    t.inherit<ValueControl>();
    t.field("size", &Scrollbar::size).range(0, 1);
    t.field("numberOfSteps", &Scrollbar::numberOfSteps).min(0);
    t.property("value", &Scrollbar::value, &Scrollbar::setValue);
}

void ValueControl::setValue(float v) {
    const float next = clampValue(v);
    if (next == value()) return;
    m_value = next;
    // A value filled in while a scene file or a copy builds the object is its starting value, not a change.
    if (!attached() || !gameObject().inWorld()) return;
    // Bound calls get the new value when their operation takes one; a call bound with its own argument keeps it.
    std::vector<ActionBinding> calls = onValueChanged;
    for (auto& call : calls)
        if (std::holds_alternative<std::monostate>(call.arg) && call.target && call.target->type().operation(call.op) &&
            call.target->type().operation(call.op)->arg == ArgType::Float)
            call.arg = next;
    runActions(calls, world().log(), describe() + " value change");
    auto listeners = m_listeners;
    for (auto& listener : listeners) {
        try {
            listener(next);
        } catch (const std::exception& e) { world().log().error(describe() + " value listener failed: " + e.what()); }
    }
}

float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float c = std::clamp(std::isnan(v) ? lo : v, lo, hi);
    return wholeNumbers ? std::round(c) : c;
}

float Scrollbar::clampValue(float v) const {
    float c = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    if (numberOfSteps > 1) c = std::round(c * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return c;
}

} // namespace engine
