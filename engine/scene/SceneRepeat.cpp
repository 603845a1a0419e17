// The arithmetic of repeated objects: index substitution and where each copy goes.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/detail/SceneBuild.h"
#include "engine/ui/RectLayout.h"

namespace engine::detail {

std::string substituteIndex(std::string_view text, int index) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t p = 0; p < text.size(); ++p) {
        const std::string_view rest = text.substr(p);
        if (rest.starts_with("{i}")) {
            out += std::to_string(index);
            p += 2;
        } else if (rest.starts_with("{n}")) {
            out += std::to_string(index + 1);
            p += 2;
        } else {
            out += text[p];
        }
    }
    return out;
}

Vec3 repeatShift(int index, int columns, const Vec3& step, const Vec3& rowStep) {
    const int across = columns > 0 ? index % columns : index;
    const int down = columns > 0 ? index / columns : 0;
    return static_cast<float>(across) * step + static_cast<float>(down) * rowStep;
}

void applyRepeatShift(GameObject& copy, const Vec3& shift) {
    // UI elements are placed by their layout, not their transform: a grid of buttons moves in px.
    if (auto* layout = copy.getComponent<RectLayout>()) layout->offset += shift;
    else copy.setLocalPosition(copy.localPosition() + shift);
}

} // namespace engine::detail
