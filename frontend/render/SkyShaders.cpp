/*
 * GLSL pieces that SkyPass joins into its dome, sun and hills programs. kSkyAndFog and kFarPlane
 * hold uniforms and functions that the vertex stages call, so they must come before them in the
 * joined source. Colours are worked out in linear light and brought to screen values by a square
 * root, mostly per vertex, which leaves the fragment stages little to do.
 */
#include "frontend/render/Shaders.h"

namespace frontend::shaders {

// The square root in skyGradient spends the change of colour near the horizon: at dir.y = 0.25 the
// sky is already halfway to the zenith's. fogAmount's 0.001 avoids a division by zero when start
// and end meet. In display's detailed branch 1.0 has 0.2 over, which shrinks to 0.2 / 2 = 0.1,
// giving sqrt(0.9), about 0.95.
const char* const kSkyAndFog = R"(
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform float uFogStart;
uniform float uFogEnd;

float pow8(float x) { x *= x; x *= x; return x * x; }

// The haze around the sun, brightest toward it: on the sky, in the fog and in reflections alike.
vec3 sunHaze(vec3 dir) { return uSunColour * (pow8(max(dot(dir, uToSun), 0.0)) * 0.22); }

// The sky along a direction without its clouds or the sun's disc: what reflections and the fog see.
vec3 skyGradient(vec3 dir) {
    vec3 sky = mix(uHorizon, uZenith, sqrt(clamp(dir.y, 0.0, 1.0)));
    // Below the horizon the haze thickens toward the colour the far ground takes in the fog.
    sky = mix(sky, uHorizon * 0.92, clamp(-dir.y * 4.0, 0.0, 1.0));
    return sky + sunHaze(dir);
}

// What distant surfaces fade into: the horizon's haze, warmer toward the sun.
vec3 fogColour(vec3 dir) { return uHorizon + sunHaze(dir); }

float fogAmount(float distance) {
    float t = clamp((distance - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Linear light to the screen, gamma 2; in detail, highlights above 0.8 roll off toward 1 rather than clip.
vec3 display(vec3 c) {
#ifdef DETAILED
    vec3 over = max(c - 0.8, 0.0);
    return sqrt(c - over + over / (over * 5.0 + 1.0));
#else
    return sqrt(c);
#endif
}
)";

// The clouds' shapes come from the noise texture's broad channels, looked up per vertex of a finely divided
// dome; their edges thin out toward the sky. Plain quality finishes the clouds per vertex too (soft clouds,
// no texture fetch per pixel); DETAILED draws their edges per pixel, over one finer layer of detail.
const char* const kFarPlane = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
// Where a direction from the eye meets the far plane: drawn only where nothing else was.
vec4 onFarPlane(vec3 dir) {
    vec4 clip = uViewProjection * vec4(uEye + dir, 1.0);
    return clip.xyww;
}
)";

const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDirection; // a unit direction on the sky dome
uniform float uTime;
uniform float uCloudSpeed;
uniform float uCloudCover;
uniform sampler2D uNoise;
out vec3 vColour;      // the sky's gradient and haze (and in plain quality its clouds), ready for the screen
#if defined(CLOUDS) && defined(DETAILED)
out vec3 vCloud;       // the cloud layer's density here, how much it fades toward the horizon; detail coordinates
out vec2 vDetail;
out vec3 vCloudLight;  // a cloud's colour here, ready for the screen
#endif
void main() {
    vec3 dir = aDirection;
    vColour = display(skyGradient(dir));
#ifdef CLOUDS
    // Clouds lie on a layer high above: project the direction onto it, drifting with the wind.
    vec2 coords = dir.xz / (max(dir.y, 0.0) + 0.06) * 0.25 + vec2(uTime * uCloudSpeed * 0.00025, 0.0);
    float fade = smoothstep(0.0, 0.18, dir.y);
    vec3 light = display(uSunColour * 0.55 + uSkyLight * 1.6 + vec3(0.18) + sunHaze(dir) * 2.5);
    vec4 noise = textureLod(uNoise, coords, 1.5 + 2.0 * (1.0 - dir.y));
    float n = noise.b * 0.62 + noise.g * 0.38;
#ifdef DETAILED
    vCloud = vec3(n, fade, 0.0);
    vDetail = coords * 3.7 + 0.41;
    vCloudLight = light;
#else
    float edge = 1.0 - uCloudCover;
    float density = smoothstep(edge - 0.04, edge + 0.22, n) * fade;
    vColour = mix(vColour, light * (1.0 - 0.3 * smoothstep(edge, edge + 0.5, n)), density * 0.92);
#endif
#endif
    gl_Position = onFarPlane(dir);
}
)";

// The weights 0.85 and 0.15 add up to 1, so n stays in the range the thresholds expect. They
// repeat those of the plain branch in kSkyVertex; change both together to keep the two qualities
// alike. The inputs are already screen values, so display is not called again.
const char* const kSkyFragment = R"(
in vec3 vColour;
#if defined(CLOUDS) && defined(DETAILED)
in vec3 vCloud;
in vec2 vDetail;
in vec3 vCloudLight;
uniform sampler2D uNoise;
uniform float uCloudCover;
#endif
out vec4 outColour;
void main() {
    vec3 sky = vColour;
#if defined(CLOUDS) && defined(DETAILED)
    float n = vCloud.x * 0.85 + texture(uNoise, vDetail).r * 0.15;
    float edge = 1.0 - uCloudCover;
    float density = smoothstep(edge - 0.04, edge + 0.22, n) * vCloud.y;
    float thickness = smoothstep(edge, edge + 0.5, n);
    sky = mix(sky, vCloudLight * (1.0 - 0.3 * thickness), density * 0.92);
#endif
    outColour = vec4(sky, 1.0);
}
)";

// The sun's disc: a small square on the far plane around the way to the sun, its light added to the sky.
const char* const kSunVertex = R"(
uniform float uRadius; // rad, half the square's width
out vec2 vCorner;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vec3 side = normalize(abs(uToSun.y) < 0.99 ? cross(uToSun, vec3(0.0, 1.0, 0.0)) : vec3(1.0, 0.0, 0.0));
    vec3 up = cross(side, uToSun);
    vec3 dir = uToSun + (side * corner.x + up * corner.y) * uRadius;
    vCorner = corner;
    gl_Position = onFarPlane(dir);
}
)";

// r is 1 at the middle of each side. The disc is full up to 0.28 and gone by 0.36; the glow
// reaches zero at 1, so the square's corners add nothing and its outline stays unseen.
const char* const kSunFragment = R"(
in vec2 vCorner;
out vec4 outColour;
void main() {
    float r = length(vCorner);
    float disc = 1.0 - smoothstep(0.28, 0.36, r);
    float glow = (1.0 - smoothstep(0.0, 1.0, r)) * 0.35;
    outColour = vec4(sqrt(uSunColour) * (disc * 2.0 + glow * glow), 1.0);
}
)";

// The foot sits 0.08 rad, about 4.6 degrees, below the horizon, so no gap opens above the far
// ground. On the ridge, a height of 0.5 with uHeight 0.1 gives 0.05 rad. The haze is mixed in
// linear light, before display.
const char* const kHillsVertex = R"(
layout(location = 0) in vec3 aRidge; // x, z: the direction around; y: 1 on the ridge, 0 at the foot
layout(location = 1) in float aHeight; // the ridge's height here, 0..1
uniform float uHeight; // the highest ridge's elevation (rad)
uniform vec3 uTone;    // the hills' own colour before the haze
out vec3 vColour;
void main() {
    float elevation = aRidge.y > 0.5 ? aHeight * uHeight : -0.08;
    vec3 dir = vec3(aRidge.x * cos(elevation), sin(elevation), aRidge.z * cos(elevation));
    // Hazier toward the foot, so the hills meet the fogged far ground in its own colour.
    vColour = display(aRidge.y > 0.5 ? mix(uTone, fogColour(dir), 0.3) : fogColour(dir));
    gl_Position = onFarPlane(dir);
}
)";

// The colour arrives ready for the screen, so it is written unchanged.
const char* const kHillsFragment = R"(
in vec3 vColour;
out vec4 outColour;
void main() { outColour = vec4(vColour, 1.0); }
)";

} // namespace frontend::shaders
