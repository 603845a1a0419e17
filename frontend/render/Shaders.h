#pragma once
// GLSL 3.30 sources of the renderer's programs. A program's source is a prefix of defines (which pattern,
// how detailed), then chunks: the shared sky, fog and output functions, then the program's own.

namespace frontend::shaders {

/// The sky's gradient, the fog and the output curve, shared by every fragment program that shows the sky
/// or fog. Needs uniforms uToSun, uSunColour, uZenith, uHorizon, uSkyLight, uGroundLight, uFogStart, uFogEnd.
extern const char* const kSkyAndFog;

/// Lit, shadowed, fogged meshes from the instance buffer, built once per surface pattern (PATTERN_NOISE,
/// PATTERN_ASPHALT, ...; none: the plain colour), GLOSSY or not, FLAT_NORMALS or not, DETAILED for high
/// quality. The vertex program is kSkyAndFog, kSurfaceInputs (with VERTEX_STAGE), kMeshAttributes,
/// kPatternVertex and kSurfaceVertex; the fragment program kSkyAndFog, kSurfaceInputs, kSurfaceLighting,
/// kSurfacePatterns and kSurfaceMain.
extern const char* const kSurfaceInputs;
/// The vertex and instance attributes of the meshes (GpuMeshes binds them), for every program that draws them.
extern const char* const kMeshAttributes;
extern const char* const kPatternVertex;
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceLighting;
extern const char* const kSurfacePatterns;
extern const char* const kSurfaceMain;

/// Depth only, from the sun: kMeshAttributes and kShadowVertex.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

/// onFarPlane(dir): where a direction from the eye meets the far plane; for the sky's vertex programs.
extern const char* const kFarPlane;
/// The sky dome at the far plane: the gradient and haze per vertex, and (with CLOUDS) the clouds, per
/// vertex or, DETAILED, per pixel. Both stages need kSkyAndFog; the vertex stage kFarPlane too.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// The sun's disc and its close glow, added over the dome on the far plane. Both stages need kSkyAndFog;
/// the vertex stage kFarPlane too.
extern const char* const kSunVertex;
extern const char* const kSunFragment;
/// The far hills: a ring of ridges around the camera at the far plane, hazy toward their feet (vertex
/// stage: kSkyAndFog and kFarPlane).
extern const char* const kHillsVertex;
extern const char* const kHillsFragment;

/// Camera-facing sprites for particles and halos, blended with premultiplied alpha (glows add).
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

} // namespace frontend::shaders
