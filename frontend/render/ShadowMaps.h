#pragma once
#include <functional>
#include <string>
#include <vector>

#include "frontend/gl/Gl.h"
#include "frontend/gl/Program.h"
#include "frontend/render/DrawLists.h"
#include "frontend/render/ShadowCascades.h"

namespace frontend {

/// The shadow atlas: one depth texture holding every cascade's map side by side, drawn each frame from
/// the sun and read by the surface programs with hardware depth comparison.
class ShadowMaps {
public:
    ShadowMaps() = default;
    ~ShadowMaps();
    ShadowMaps(const ShadowMaps&) = delete;
    ShadowMaps& operator=(const ShadowMaps&) = delete;

    /// (Re)creates the atlas for a layout; false with a reason.
    bool init(const ShadowAtlasLayout& layout, std::string& error);
    const ShadowAtlasLayout& layout() const { return m_layout; }
    GLuint texture() const { return m_texture; }

    /// Draws each cascade's casters into its square; `draw` draws one batch.
    void render(const std::vector<ShadowCascade>& cascades, const std::vector<std::vector<Batch>>& casters,
                const std::function<void(const Batch&)>& draw);

private:
    void release();
    ShadowAtlasLayout m_layout;
    gl::Program m_program;
    GLuint m_fbo = 0, m_texture = 0;
};

} // namespace frontend
