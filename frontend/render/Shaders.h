#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace frontend::shaders {

/// Lit, shadowed, fogged meshes from the instance buffer; water waves when uWater is 1.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// A full-screen triangle with the sky gradient and the sun's glow.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

} // namespace frontend::shaders
