/*
 * Hands a frame's sun, sky light and fog range to a shader program, turning the sun's direction of
 * travel into a unit vector toward the sun.
 */
#include "frontend/render/SceneUniforms.h"

namespace frontend {

void setSkyAndFogUniforms(gl::Program& p, const RenderFrame& frame) {
    const Environment& env = frame.environment;
    p.set("uToSun", -glm::normalize(frame.sun.direction));
    p.set("uSunColour", frame.sun.colour);
    p.set("uZenith", env.zenith);
    p.set("uHorizon", env.horizon);
    p.set("uSkyLight", env.skyLight);
    p.set("uGroundLight", env.groundLight);
    p.set("uFogStart", env.fogStart);
    p.set("uFogEnd", env.fogEnd);
}

} // namespace frontend
