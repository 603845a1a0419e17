/*
 * Registers the fields of Canvas and RectLayout with the reflection system, by name and with their
 * limits.
 */
#include "engine/ui/RectLayout.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    // At least 1, since fitCanvas divides by it and gives an empty, unscaled fit for zero or less.
    t.field("referenceWidth", &Canvas::referenceWidth).min(1);
    t.field("referenceHeight", &Canvas::referenceHeight).min(1);
    t.field("sortOrder", &Canvas::sortOrder);
}

void RectLayout::reflect(TypeBuilder<RectLayout>& t) {
    t.field("anchorMin", &RectLayout::anchorMin);
    t.field("anchorMax", &RectLayout::anchorMax);
    t.field("pivot", &RectLayout::pivot);
    t.field("offset", &RectLayout::offset);
    t.field("size", &RectLayout::size);
}

} // namespace engine
