#pragma once
#include "frontend/gl/Program.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

/// Sets the uniforms of the shared sky-and-fog chunk (shaders::kSkyAndFog) from the frame.
void setSkyAndFogUniforms(gl::Program& program, const RenderFrame& frame);

} // namespace frontend
