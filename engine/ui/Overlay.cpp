/*
 * Collects one frame's text labels by passing a fresh Overlay to each active and enabled painter
 * in turn.
 */
#include "engine/ui/Overlay.h"

#include <exception>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Overlay drawOverlay(World& world, int widthPx, int heightPx) {
    Overlay overlay(widthPx, heightPx);
    for (Component* c : world.findComponents(typeid(OverlayPainter))) {
        if (!c->isActiveAndEnabled()) continue;
        // The try sits inside the loop so one failure does not end it; labels the painter added
        // before throwing stay in the overlay.
        try {
            static_cast<OverlayPainter*>(c)->onOverlay(overlay);
        } catch (const std::exception& e) { world.log().error(c->describe() + ": onOverlay: " + e.what()); }
    }
    return overlay;
}

void OverlayPainter::reflect(TypeBuilder<OverlayPainter>&) {}

} // namespace engine
