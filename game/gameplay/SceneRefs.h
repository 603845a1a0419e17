#pragma once
// Null-safe steps on the references a scene fills. A reference the scene left empty, or an index past the
// end of an array, is a fault of the scene data: the step is skipped rather than the rest of the operation.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game::refs {

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

inline void setText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
}

/// Element i of a scene array, or null when i is outside it or the entry is empty.
inline engine::GameObject* element(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

inline void setActive(const std::vector<engine::Ref<engine::GameObject>>& list, int i, bool active) {
    if (engine::GameObject* o = element(list, i)) o->setActive(active);
}

} // namespace game::refs
