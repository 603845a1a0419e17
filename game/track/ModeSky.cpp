/*
 * Writes one sky colour into each listed camera's clear colour whenever the component is enabled,
 * skipping empty references.
 */
#include "game/track/ModeSky.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

void ModeSky::reflect(engine::TypeBuilder<ModeSky>& t) {
    t.field("sky", &ModeSky::sky);
    t.field("cameras", &ModeSky::cameras);
}

void ModeSky::onEnable() {
    for (const auto& camera : cameras)
        if (camera) camera->clearColour = sky;
}

} // namespace game
