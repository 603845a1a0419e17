/*
 * Two chunks of GLSL text that give surfaces their patterns, each cut down by the PATTERN_ macros
 * defined when a program is compiled. In the vertex chunk, patternCoords packs two sets of texture
 * coordinates into one vec4; applyPattern in the surface chunk reads such a pair from vPattern as
 * xy and zw. Hazard, checker and wood have no patternCoords and work from the object's own
 * coordinates, vLocal. With no pattern macro defined, applyPattern is empty, so its call still
 * compiles. In swell, slope is the derivative of h, so a changed amplitude, direction or frequency
 * must go into both.
 */
#include "frontend/render/Shaders.h"

namespace frontend::shaders {

// applyPattern(s) lays the material's pattern over s.albedo (already the tint times the material's colour)
// and may bend s.normal. Lengths are metres of the surface; fwidth() keeps stripes and squares smooth at a
// distance rather than flickering.
// The vertex side of the patterns: texture coordinates, which are linear across a triangle, and the water's
// swell. Ground patterns take world coordinates seen slightly aslant, so that walls as well as floors get
// them and neighbouring pieces join up.
const char* const kPatternVertex = R"(
uniform float uTime;
uniform float uPatternScale;

vec2 aslant(vec3 world) { return vec2(world.x + 0.55 * world.y, world.z + 0.81 * world.y); }

#ifdef PATTERN_WATER
// Long swells the whole surface rides, as a height (m) and its slope. They only rise above the surface's
// own height (by 0.15 m at most), so water laid on the ground never sinks into it.
vec3 swell(vec2 p) {
    float k = 6.2831853 / max(uPatternScale, 0.1);
    float a = dot(p, vec2(0.8, 0.6)) * k + uTime * 1.3, b = dot(p, vec2(-0.45, 0.9)) * k * 1.37 + uTime * 1.7;
    float h = 0.05 * (1.0 + sin(a)) + 0.025 * (1.0 + sin(b));
    vec2 slope = 0.05 * k * cos(a) * vec2(0.8, 0.6) + 0.025 * k * 1.37 * cos(b) * vec2(-0.45, 0.9);
    return vec3(h, slope);
}
#endif

#if defined(PATTERN_NOISE)
// Mottling at the pattern's scale (one fetch holds three sizes of it), and a fine grain.
vec4 patternCoords(vec3 world) {
    vec2 p = aslant(world);
    return vec4(p / (uPatternScale * 4.0), p * 0.6);
}
#elif defined(PATTERN_ASPHALT)
// Grain and wear, and broad patches.
vec4 patternCoords(vec3 world) { return vec4(world.xz * 0.9, world.xz * 0.03); }
#elif defined(PATTERN_CONCRETE)
vec4 patternCoords(vec3 world) {
    vec2 p = aslant(world);
    return vec4(p * 0.12, p * 0.7);
}
#elif defined(PATTERN_WATER)
// Two sets of ripples drifting across each other.
vec4 patternCoords(vec3 world) {
    vec2 drift = vec2(uTime * 0.05, uTime * 0.035);
    return vec4(world.xz * 0.09 + drift, world.xz * 0.21 - drift * 1.3);
}
#endif
)";

const char* const kSurfacePatterns = R"(
#ifdef LOCAL_COORDS
// The surface's own 2D coordinates (m) on the face its normal picks.
vec2 faceCoords() {
    vec3 a = abs(vLocalNormal);
    return a.y >= max(a.x, a.z) ? vLocal.xz : (a.x >= a.z ? vLocal.zy : vLocal.xy);
}
#endif

// 1 on a line of half-width `halfWidth` around x = 0, softened over a pixel.
float band(float x, float halfWidth) {
    float aa = fwidth(x) * 0.75 + 1e-4;
    return 1.0 - smoothstep(halfWidth - aa, halfWidth + aa, abs(x));
}

// 1 over the middle half of each whole period of x (a square wave), softened over a pixel. Plain quality
// draws the view at fewer pixels and its filtered scaling-up softens every edge again, so it softens less.
float stripes(float x) {
#ifdef DETAILED
    float aa = fwidth(x) * 1.5 + 1e-4;
#else
    float aa = fwidth(x) * 0.4 + 1e-4;
#endif
    float t = abs(fract(x) - 0.5) * 2.0; // 1 at whole numbers, 0 halfway
    return smoothstep(0.5 - aa, 0.5 + aa, 1.0 - t);
}

// Alternating squares, box-filtered over the pixel so far checks fade to grey rather than shimmer.
float checks(vec2 p) {
#ifdef DETAILED
    vec2 w = fwidth(p) + 1e-3;
#else
    vec2 w = fwidth(p) * 0.5 + 1e-3; // the view's scaling-up filters it again
#endif
    vec2 i = 2.0 * (abs(fract((p - 0.5 * w) * 0.5) - 0.5) - abs(fract((p + 0.5 * w) * 0.5) - 0.5)) / w;
    return 0.5 - 0.5 * i.x * i.y;
}

#if defined(PATTERN_NOISE)
// One fetch holds three sizes of mottling (the texture's channels); detail adds a fine grain.
void applyPattern(inout Surface s) {
    vec4 n = texture(uNoise, vPattern.xy);
    float mottle = smoothstep(0.2, 0.8, n.b * 0.55 + n.g * 0.45);
#ifdef DETAILED
    float grain = (n.r * 0.5 + texture(uNoise, vPattern.zw).r * 0.5) * 0.24 + 0.88;
#else
    // Faint: without blending between mip levels, strong grain would show the line where one gives way.
    float grain = n.r * 0.12 + 0.94;
#endif
    s.albedo = mix(vColour.rgb * uPatternColour, s.albedo, mottle) * grain;
}
#elif defined(PATTERN_ASPHALT)
void applyPattern(inout Surface s) {
    vec4 n = texture(uNoise, vPattern.xy);
    float patches = n.b;
#ifdef DETAILED
    patches = texture(uNoise, vPattern.zw).b;
#endif
    s.albedo *= (0.8 + 0.28 * n.r) * (0.88 + 0.24 * patches);
    // Lane markings along the object's Z axis, on its top face: edge lines, and a dashed centre line on
    // roads wide enough for two lanes.
    float x = vLocal.x, roadHalf = vHalfSize.x;
    float edges = step(1.5, roadHalf) * band(abs(x) - (roadHalf - 0.4), 0.08);
    float dashes = step(2.5, roadHalf) * band(x, 0.07) * stripes(vLocal.z / (2.0 * uPatternScale) + 0.25);
    float paint = max(edges, dashes) * (0.7 + 0.3 * n.g) * step(0.5, vLocalNormal.y);
    s.albedo = mix(s.albedo, uPatternColour, paint);
    s.roughness = mix(s.roughness, 0.6, paint);
}
#elif defined(PATTERN_CONCRETE)
void applyPattern(inout Surface s) {
    vec4 n = texture(uNoise, vPattern.xy);
    s.albedo = mix(s.albedo, vColour.rgb * uPatternColour, smoothstep(0.55, 0.9, n.b)) * (0.86 + 0.24 * n.r);
    vec2 cell = faceCoords() / uPatternScale;
    vec2 toJoint = abs(fract(cell + 0.5) - 0.5) * uPatternScale;
    float joint = max(band(toJoint.x, 0.015), band(toJoint.y, 0.015));
    s.albedo *= 1.0 - 0.45 * joint;
}
#elif defined(PATTERN_HAZARD)
void applyPattern(inout Surface s) {
    float stripe = stripes((vLocal.x + vLocal.y + vLocal.z) / (2.0 * uPatternScale));
    s.albedo = mix(s.albedo, uPatternColour, stripe);
}
#elif defined(PATTERN_CHECKER)
void applyPattern(inout Surface s) { s.albedo = mix(s.albedo, uPatternColour, checks(faceCoords() / uPatternScale)); }
#elif defined(PATTERN_WOOD)
void applyPattern(inout Surface s) {
    vec2 p = faceCoords();
    float across = p.x / uPatternScale;
    float plank = floor(across);
    float tone = textureLod(uNoise, vec2(plank * 0.137, plank * 0.071), 0.0).a;
    float grain = texture(uNoise, vec2(p.x * 2.0, p.y * 0.12 + plank * 0.3)).r;
    float gap = band(fract(across + 0.5) - 0.5, 0.03);
    s.albedo = mix(vColour.rgb * uPatternColour, s.albedo, 0.45 + 0.55 * tone) * (0.8 + 0.35 * grain);
    s.albedo *= 1.0 - 0.6 * gap;
}
#elif defined(PATTERN_WATER)
void applyPattern(inout Surface s) {
#ifdef DETAILED
    vec2 ripple = texture(uNoise, vPattern.xy).ga + texture(uNoise, vPattern.zw).ga - 1.0;
#else
    // One set of ripples: the water covers much of the screen and each fetch costs a software renderer dearly.
    vec2 ripple = (texture(uNoise, vPattern.xy).ga - 0.5) * 1.4;
#endif
    s.normal = normalize(s.normal + vec3(ripple.x, 0.0, ripple.y) * 0.12);
    float crest = clamp(ripple.x + ripple.y + 0.5, 0.0, 1.0);
    s.albedo = mix(s.albedo, vColour.rgb * uPatternColour, crest * crest * 0.35);
}
#else
void applyPattern(inout Surface s) {}
#endif
)";

} // namespace frontend::shaders
