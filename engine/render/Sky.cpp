/*
 * Registers the sky's settings for reflection, with limits on the numeric ones, and turns the two
 * sun angles into a direction on demand. Nothing is cached, so a changed angle shows in the next
 * call.
 */
#include "engine/render/Sky.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Sky::reflect(TypeBuilder<Sky>& t) {
    t.field("sunElevation", &Sky::sunElevation).range(-90, 90);
    t.field("sunAzimuth", &Sky::sunAzimuth).range(-360, 360);
    t.field("sunColour", &Sky::sunColour);
    t.field("sunIntensity", &Sky::sunIntensity).range(0, 8);
    t.field("zenithColour", &Sky::zenithColour);
    t.field("horizonColour", &Sky::horizonColour);
    t.field("groundColour", &Sky::groundColour);
    t.field("ambient", &Sky::ambient).range(0, 8);
    t.field("cloudCover", &Sky::cloudCover).range(0, 1);
    t.field("cloudSpeed", &Sky::cloudSpeed).range(-200, 200);
    t.field("hills", &Sky::hills).range(0, 1);
    t.field("castShadows", &Sky::castShadows);
}

Vec3 Sky::toSun() const {
    const float elevation = glm::radians(sunElevation), azimuth = glm::radians(sunAzimuth);
    // The result has unit length without normalising. Elevation 0 with azimuth 90 gives +X, (1, 0,
    // 0); elevation 90 gives straight up whatever the azimuth.
    return Vec3(std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth));
}

} // namespace engine
