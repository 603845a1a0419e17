/*
 * GLSL texts that are joined into the surface programs and the shadow pass, with defines choosing
 * what each variant carries. The vertex stage places the mesh and prepares light, shadow lookups
 * and pattern coordinates; the fragment stage fills a Surface, lets the pattern alter it, lights
 * it and applies fog. Both stages include the same inputs text and must be given the same defines,
 * or their interfaces would not match. The sky values, swell, patternCoords and applyPattern come
 * from other texts joined ahead of their use.
 */
#include "frontend/render/Shaders.h"

namespace frontend::shaders {

// A software renderer pays on every pixel for every input it interpolates and every operation it runs, and
// it runs both sides of a branch. So what is linear across a triangle is worked out per vertex (shadow
// lookups, pattern coordinates, the view depth for fog and cascades), what is constant across a flat face
// is worked out once per triangle (its light, with FLAT_NORMALS), inputs go only to the programs that use
// them, and programs choose with selects rather than branches.
const char* const kSurfaceInputs = R"(
#if defined(PATTERN_ASPHALT) || defined(PATTERN_CONCRETE) || defined(PATTERN_HAZARD) || \
    defined(PATTERN_CHECKER) || defined(PATTERN_WOOD)
#define LOCAL_COORDS
#endif
#if defined(PATTERN_NOISE) || defined(PATTERN_ASPHALT) || defined(PATTERN_CONCRETE) || defined(PATTERN_WATER)
#define PATTERN_COORDS
#endif
#if defined(GLOSSY) || defined(DETAILED) || defined(PATTERN_WATER)
#define VIEW_VECTOR
#endif
#ifdef VERTEX_STAGE
#define VARYING out
#else
#define VARYING in
#endif
#ifdef FLAT_NORMALS
flat VARYING vec3 vNormal;   // a shape of flat faces: one normal a triangle
flat VARYING vec3 vAmbient;  // and one light from the sky and the ground
flat VARYING float vFacing;  // and one angle to the sun
#else
VARYING vec3 vNormal;
#endif
flat VARYING vec4 vColour;   // shapes are shaded per face, so one colour a triangle
flat VARYING vec2 vLight;    // drawn unshaded; its own light now
VARYING float vDepth;        // m along the view
VARYING vec3 vShadow0;       // shadow-atlas coordinates in each cascade
VARYING vec3 vShadow1;
#ifdef DETAILED
VARYING vec3 vShadow2;
#endif
#ifdef VIEW_VECTOR
VARYING vec3 vToEye;         // m, from the surface to the eye
#endif
#ifdef PATTERN_COORDS
VARYING vec4 vPattern;       // noise texture coordinates at two scales
#endif
#ifdef LOCAL_COORDS
VARYING vec3 vLocal;             // m, in the object's axes from its centre
flat VARYING vec3 vLocalNormal;  // the shape's own normal, to tell its faces apart
flat VARYING vec3 vHalfSize;     // m
#endif
)";

// A location holds at most four floats, so the model matrix arrives as four columns and the normal
// matrix as three, with two of the spare w components carrying light settings. The separate normal
// matrix keeps normals perpendicular to their faces under uneven scaling. The buffer layout that
// feeds these inputs must follow the same location numbers.
const char* const kMeshAttributes = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aShade;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iNormal0; // w: drawn unshaded
layout(location = 8) in vec4 iNormal1; // w: how much of its own light it gives now
layout(location = 9) in vec4 iNormal2;
layout(location = 10) in vec4 iColour;
)";

// Water moves and gets its new normal before anything else is derived, so depth, shadow lookups
// and light all follow the wave. The swell gives a height and two slopes, and (-slope x, 1, -slope
// z) is the normal of such a surface. shadowLookup drops w, so its matrices must be free of
// perspective. Local sizes come from the lengths of the model's columns and assume a mesh one unit
// across: a box scaled by 4 has its corner at 0.5 * 4 = 2, equal to its half size. An aShade of
// 0.5 leaves a quarter of the colour.
const char* const kSurfaceVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uViewForward;
uniform mat4 uShadowLookup[3]; // world to each cascade's square of the atlas, biased
uniform float uCascadeStep[3]; // m along the normal that lookups start off the surface

vec3 shadowLookup(int cascade, vec3 world, vec3 normal) {
    return (uShadowLookup[cascade] * vec4(world + normal * uCascadeStep[cascade], 1.0)).xyz;
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal);
#ifdef PATTERN_WATER
    vec3 s = swell(world.xz);
    world.y += s.x;
    normal = normalize(vec3(-s.y, 1.0, -s.z));
#endif
    vNormal = normal;
#ifdef FLAT_NORMALS
    vAmbient = mix(uGroundLight, uSkyLight, normal.y * 0.5 + 0.5);
    vFacing = max(dot(normal, uToSun), 0.0);
#endif
    // Shade brightens or darkens parts of a shape (a wheel's spokes); the colour is linear, so square it.
    vColour = vec4(min(iColour.rgb * (aShade * aShade), vec3(1.0)), iColour.a);
    vLight = vec2(iNormal0.w, iNormal1.w);
    vDepth = dot(world.xyz - uEye, uViewForward);
    vShadow0 = shadowLookup(0, world.xyz, normal);
    vShadow1 = shadowLookup(1, world.xyz, normal);
#ifdef DETAILED
    vShadow2 = shadowLookup(2, world.xyz, normal);
#endif
#ifdef VIEW_VECTOR
    vToEye = uEye - world.xyz;
#endif
#ifdef PATTERN_COORDS
    vPattern = patternCoords(world.xyz);
#endif
#ifdef LOCAL_COORDS
    vec3 scale = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
    vLocal = aPosition * scale;
    vLocalNormal = aNormal;
    vHalfSize = scale * 0.5;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Shadows fade by blending the lookup toward 1: with a fade start of 80 and a rate of 0.05, a
// fully shadowed point at 90 gets 0.5 and one at 100 is fully lit. Flat programs take ambient and
// sun from the vertex stage, so a normal changed by a pattern affects only their highlight and
// reflection. Shininess doubles with each step of the exponent: roughness 1 gives 2, 0.5 about 91
// and 0 gives 4096, which clearcoat pulls toward 600. The factor with spread + 8 brightens a
// highlight as it narrows. Full metal has no diffuse part.
const char* const kSurfaceLighting = R"(
uniform vec3 uColour;        // the material's colours, linear
uniform vec3 uPatternColour;
uniform float uPatternScale;
uniform float uRoughness;
uniform float uMetallic;
uniform float uClearcoat;
uniform float uEmission;
uniform float uTime;
uniform sampler2D uNoise;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;     // one texel of the atlas, in texture coordinates
uniform float uCascadeFar[3];  // m along the view where each cascade ends
uniform float uShadowFade;     // m along the view where shadows start to fade out (far below 0: no shadows)
uniform float uShadowFadeRate; // 1/m
uniform float uFogScale;       // 1 / (fog end - fog start), 1/m

struct Surface {
    vec3 albedo;
    vec3 normal;
    float roughness;
};

float shadowTap(vec3 p, vec2 offset) { return texture(uShadowMap, vec3(p.xy + offset * uShadowTexel, p.z)); }

// How much of the sun reaches this point, from the nearest cascade that holds it, faded out far away. A
// tap is already a bilinear blend of four depth tests, which softens the edge over a texel; four taps spread
// in detail soften it more. Plain quality takes the one tap: on a software renderer each costs ~15% of a frame.
float sunVisibility() {
#ifdef DETAILED
    vec3 p = vDepth < uCascadeFar[0] ? vShadow0 : (vDepth < uCascadeFar[1] ? vShadow1 : vShadow2);
    float lit = (shadowTap(p, vec2(-1.2, -0.4)) + shadowTap(p, vec2(1.2, 0.4)) + shadowTap(p, vec2(-0.4, 1.2)) +
                 shadowTap(p, vec2(0.4, -1.2))) * 0.25;
#else
    vec3 p = vDepth < uCascadeFar[0] ? vShadow0 : vShadow1;
    float lit = shadowTap(p, vec2(0.0));
#endif
    return mix(lit, 1.0, clamp((vDepth - uShadowFade) * uShadowFadeRate, 0.0, 1.0));
}

vec3 lighting(Surface s, vec3 V, float shadow) {
    vec3 N = s.normal;
#if defined(FLAT_NORMALS) && !defined(PATTERN_WATER)
    vec3 ambient = vAmbient;
    float NdotL = vFacing;
#else
    // The sky lights from above, the ground throws its light back from below.
    vec3 ambient = mix(uGroundLight, uSkyLight, N.y * 0.5 + 0.5);
    float NdotL = max(dot(N, uToSun), 0.0);
#endif
    vec3 sun = uSunColour * (NdotL * shadow);
#ifdef GLOSSY
    vec3 diffuse = s.albedo * (1.0 - uMetallic) * (ambient + sun);
    float glossy = 1.0 - s.roughness;
    float shininess = exp2(1.0 + 11.0 * glossy);
    vec3 H = normalize(uToSun + V);
    float NdotH = max(dot(N, H), 0.0);
    float edge = 1.0 - max(dot(N, V), 0.0);
    float fresnel = edge * edge * edge * edge * edge;
    vec3 f0 = mix(vec3(0.04), s.albedo, uMetallic);
    vec3 F = f0 + (1.0 - f0) * fresnel;
    // One highlight: the varnish of a clear-coated surface narrows and brightens it.
    float spread = mix(shininess, 600.0, uClearcoat);
    vec3 specular = sun * (F + uClearcoat * 0.3) * (pow(NdotH, spread) * (spread + 8.0) * 0.04);
    vec3 R = reflect(-V, N);
    vec3 sky = mix(uHorizon, uZenith, clamp(R.y, 0.0, 1.0)) * (0.55 + 0.45 * shadow);
    // Rough metal still mirrors all it reflects, only blurred; a rough plastic mirrors little.
    vec3 reflection = sky * (F * mix(glossy * glossy, 1.0, uMetallic) + uClearcoat * (0.04 + 0.96 * fresnel));
    return diffuse + specular + reflection;
#else
    return s.albedo * (ambient + sun);
#endif
}
)";

const char* const kSurfaceMain = R"(
out vec4 outColour;
void main() {
    Surface s;
    s.albedo = vColour.rgb * uColour;
    // Back faces are culled, so every face drawn faces the eye.
#ifdef FLAT_NORMALS
    s.normal = vNormal;
#else
    s.normal = normalize(vNormal);
#endif
    s.roughness = uRoughness;
#ifdef VIEW_VECTOR
    vec3 V = normalize(vToEye);
#else
    vec3 V = vec3(0.0, 1.0, 0.0);
#endif
    applyPattern(s);
    vec3 colour = lighting(s, V, sunVisibility());
    colour += s.albedo * (uEmission * vLight.y);
    colour = mix(colour, s.albedo, vLight.x);
    float fog = clamp((vDepth - uFogStart) * uFogScale, 0.0, 1.0);
    fog = fog * fog * (3.0 - 2.0 * fog);
#ifdef DETAILED
    colour = mix(colour, fogColour(-V), fog);
#else
    colour = mix(colour, uHorizon, fog);
#endif
#ifdef GLOSSY
    // See-through surfaces (glass, water) mirror more and show less at glancing angles.
    float edge = 1.0 - max(dot(s.normal, V), 0.0);
    float alpha = vColour.a < 1.0 ? mix(vColour.a, 1.0, edge * edge * edge) : 1.0;
#else
    float alpha = vColour.a;
#endif
    outColour = vec4(display(colour), alpha);
}
)";

// Needs kMeshAttributes ahead of it for the position and model columns. The swell is not applied
// here, so anything drawn with this stage keeps the height its model matrix gives it.
const char* const kShadowVertex = R"(
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Depth is stored by the fixed pipeline even when the fragment stage writes nothing, and depth is
// all a shadow map needs.
const char* const kShadowFragment = R"(
void main() {}
)";

} // namespace frontend::shaders
