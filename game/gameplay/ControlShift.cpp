/*
 * Answers a push of the inherited control by setting a scrollbar to `to`, but only from near
 * `from`; anywhere else the push is spent without effect.
 */
#include "game/gameplay/ControlShift.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"

namespace game {

namespace {
constexpr float kAtPlace = 0.01f; ///< how near `from` the lever counts as sitting there
}

void ControlShift::reflect(engine::TypeBuilder<ControlShift>& t) {
    t.inherit<ControlPush>();
    t.field("lever", &ControlShift::lever);
    t.field("from", &ControlShift::from).range(0, 1);
    t.field("to", &ControlShift::to).range(0, 1);
}

void ControlShift::pushedPast() {
    engine::Scrollbar* target = lever ? lever.get() : gameObject().getComponent<engine::Scrollbar>();
    // With from at 0.5, a lever at 0.505 moves and one at 0.52 stays.
    if (target && std::abs(target->value() - from) <= kAtPlace) target->setValue(to);
}

} // namespace game
