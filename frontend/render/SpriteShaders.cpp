/*
 * GLSL for the sprites: the vertex stage spreads each instance into a quad in view space, and the
 * fragment stage shapes its coverage from the position within that quad. Neither text has a
 * version line, which SpritePass puts in front. The fragment stage also needs the sky and fog text
 * before it for uHorizon and display, while the vertex stage is built without that text and
 * declares its own fog range.
 */
#include "frontend/render/Shaders.h"

namespace frontend::shaders {

// Vertex numbers 0 to 3 become the corners (-1,-1), (1,-1), (-1,1) and (1,1), so no vertex data is
// needed. Offsets are added after the view transform, which keeps quads facing the camera. A
// streak seen end-on has almost no length on screen, so a fixed axis replaces a division by zero.
// Fog is measured at the centre and is thus equal over the whole sprite: with a range of 100 to
// 300, a distance of 150 gives t = 0.25 and fog of about 0.16.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec4 iPositionSize; // world position (m), width (m)
layout(location = 1) in vec4 iColour;       // linear colour, alpha
layout(location = 2) in vec4 iStretchAngle; // a spark's streak (m, world), the sprite's turn (rad)
layout(location = 3) in float iKind;        // 0 soft, 1 glow, 2 spark, 3 flake
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uFogStart;
uniform float uFogEnd;
out vec2 vCorner;
out vec4 vColour;
flat out float vKind;
out float vFog;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 centre = (uView * vec4(iPositionSize.xyz, 1.0)).xyz;
    float radius = iPositionSize.w * 0.5;
    vec3 at;
    vColour = iColour;
    if (iKind > 1.5 && iKind < 2.5) {
        // A streak from the spark back along its path, as wide as the spark.
        vec3 tail = (uView * vec4(iPositionSize.xyz - iStretchAngle.xyz, 1.0)).xyz;
        vec2 axis = tail.xy - centre.xy;
        float len = length(axis);
        vec2 along = len > 1e-5 ? axis / len : vec2(1.0, 0.0);
        vec2 across = vec2(-along.y, along.x);
        at = mix(centre - vec3(along * radius, 0.0), tail, corner.x * 0.5 + 0.5) + vec3(across * corner.y * radius, 0.0);
    } else {
        float c = cos(iStretchAngle.w), s = sin(iStretchAngle.w);
        vec2 turned = mat2(c, s, -s, c) * corner;
        if (iKind > 2.5) {
            // Confetti tumbles: it narrows and darkens as it turns edge-on.
            float face = abs(cos(iStretchAngle.w * 1.7));
            turned = mat2(c, s, -s, c) * vec2(corner.x * (face * 0.85 + 0.15), corner.y);
            vColour.rgb *= 0.55 + 0.45 * face;
        }
        at = centre + vec3(turned * radius, 0.0);
    }
    vCorner = corner;
    vKind = iKind;
    float t = clamp((length(centre) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    vFog = t * t * (3.0 - 2.0 * t);
    gl_Position = uProjection * vec4(at, 1.0);
}
)";

// Coverage of puffs and glows reaches zero at the circle inside the quad, so its corners never
// show: halfway out, soft is 0.75, giving 0.56 for a puff and 0.42 for a glow. A streak fades only
// across its width. Colour is multiplied by alpha after display, to suit the pass's GL_ONE source
// factor.
const char* const kSpriteFragment = R"(
in vec2 vCorner;
in vec4 vColour;
flat in float vKind;
in float vFog;
out vec4 outColour;
void main() {
    float r2 = dot(vCorner, vCorner);
    float soft = clamp(1.0 - r2, 0.0, 1.0);
    float cover;
    if (vKind < 0.5) cover = soft * soft;                     // a puff
    else if (vKind < 1.5) cover = soft * soft * soft;         // a glow, tighter
    else if (vKind < 2.5) cover = clamp(1.0 - vCorner.y * vCorner.y, 0.0, 1.0); // a streak
    else cover = 1.0;                                         // a flake
    float alpha = cover * vColour.a;
    bool adds = vKind > 0.5 && vKind < 2.5;
    // Fog hides what is far: puffs fade toward the haze, glows fade out.
    vec3 colour = adds ? vColour.rgb * (1.0 - vFog) : mix(vColour.rgb, uHorizon, vFog);
    // Premultiplied: covering sprites keep their alpha, glowing ones add their light and cover nothing.
    outColour = vec4(display(colour) * alpha, adds ? 0.0 : alpha);
}
)";

} // namespace frontend::shaders
