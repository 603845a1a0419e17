/*
 * GLSL sources for three programs: lit and fogged meshes, a depth-only pass from the sun, and a
 * sky filling what the meshes left uncovered. The mesh and depth programs read positions and model
 * matrices from the same attribute locations, so one instance layout feeds both. The mesh fog and
 * the sky share uHorizon, which makes far meshes fade into the sky.
 */
#include "frontend/render/Shaders.h"

namespace frontend::shaders {

// Water is displaced in world space, so neighbouring pieces join without a step. Its normal is
// (-dy/dx, 1, -dy/dz) of the same two sines, so a change to a wave's height or frequency must be
// made in both lines.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aShade;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0; // w: emissive
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColour;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uTime;
uniform int uWater;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;
out vec4 vLight;
out float vEmissive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = mat3(iNormal0.xyz, iNormal1, iNormal2) * aNormal;
    vEmissive = iNormal0.w;
    if (uWater == 1) {
        float a = world.x * 0.45 + uTime * 1.3, b = world.z * 0.6 + uTime * 0.9;
        world.y += 0.09 * sin(a) + 0.07 * sin(b);
        normal = vec3(-0.09 * 0.45 * cos(a), 1.0, -0.07 * 0.6 * cos(b));
    }
    vWorld = world.xyz;
    vNormal = normal;
    vColour = vec4(min(iColour.rgb * aShade, vec3(1.0)), iColour.a);
    vLight = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Surfaces turned from the sun skip the shadow lookup, and points outside the map count as lit. An
// emissive value of 1 replaces the lighting but is still fogged: with fog from 100 to 300, a
// distance of 200 mixes in half the horizon colour.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vLight;
in float vEmissive;
uniform vec3 uToSun;
uniform vec3 uAmbient;
uniform vec3 uSunColour;
uniform vec3 uHorizon;
uniform vec3 uEye;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowDepthPerMetre;
out vec4 outColour;
float sunVisibility(float facing) {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz; // the sun's projection is orthographic and already maps into 0..1
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // A few centimetres, more on surfaces the sun grazes.
    float bias = mix(0.12, 0.03, facing) * uShadowDepthPerMetre;
    // One fetch: linear filtering of a depth-compare texture blends the four nearest results.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}
void main() {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    float facing = max(dot(n, uToSun), 0.0);
    vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
    float visible = facing > 0.0 ? sunVisibility(facing) : 0.0;
    vec3 colour = vColour.rgb * (ambient + uSunColour * facing * visible);
    colour = mix(colour, vColour.rgb, vEmissive);
    float fog = clamp((length(vWorld - uEye) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    outColour = vec4(mix(colour, uHorizon, fog), vColour.a);
}
)";

// Applies no water waves, which is harmless as the gathered water items cast no shadow.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Empty because the depth is written without it.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Makes one triangle from gl_VertexID alone: vertices 0, 1 and 2 land on (-1, -1), (3, -1) and
// (-1, 3), which covers the screen. Its depth equals the cleared value of 1, so the depth test
// must accept equal.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec4 vFar;
out vec4 vNear;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // Both are linear over the screen, so interpolating them and dividing per pixel is exact.
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vNear = uInverseViewProjection * vec4(p, -1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0); // on the far plane: drawn only where nothing else was
}
)";

// The sun is a tight disc from the 64th power of the cosine plus a wide glow from the 8th: at a
// cosine of 0.9 the disc adds about 0.001 and the glow about 0.05. uToSun must have unit length.
const char* const kSkyFragment = R"(#version 330 core
in vec4 vFar;
in vec4 vNear;
uniform vec3 uSkyTop;
uniform vec3 uHorizon;
uniform vec3 uToSun;
uniform vec3 uSunColour;
out vec4 outColour;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - vNear.xyz / vNear.w);
    float up = dir.y;
    // Below the horizon the haze goes on, so the edge of a scene's ground fades out rather than ends.
    vec3 sky = mix(uHorizon, uSkyTop, sqrt(max(up, 0.0)));
    float sun = max(dot(dir, uToSun), 0.0);
    float sun2 = sun * sun, sun4 = sun2 * sun2, sun8 = sun4 * sun4, sun16 = sun8 * sun8;
    sky += uSunColour * (sun16 * sun16 * sun16 * sun16 * 1.2 + sun8 * 0.12);
    outColour = vec4(sky, 1.0);
}
)";

} // namespace frontend::shaders
