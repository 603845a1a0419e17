#include "frontend/render/ShadowMaps.h"

#include "frontend/render/Shaders.h"
#include "frontend/render/SurfacePrograms.h"

namespace frontend {

ShadowMaps::~ShadowMaps() { release(); }

void ShadowMaps::release() {
    if (m_fbo) gl::DeleteFramebuffers(1, &m_fbo);
    if (m_texture) gl::DeleteTextures(1, &m_texture);
    m_fbo = m_texture = 0;
}

bool ShadowMaps::init(const ShadowAtlasLayout& layout, std::string& error) {
    if (!m_program.id()) {
        const std::string prefix = shaderPrefix({});
        const std::string vertex = prefix + shaders::kMeshAttributes + shaders::kShadowVertex;
        const std::string fragment = prefix + shaders::kShadowFragment;
        if (!m_program.build("shadow", vertex.c_str(), fragment.c_str(), error)) return false;
    }
    release();
    m_layout = layout;
    gl::GenTextures(1, &m_texture);
    gl::BindTexture(GL_TEXTURE_2D, m_texture);
    // 16 bits of depth: a map spans a few hundred metres along the sun's rays, so a step is under a centimetre,
    // below the lookups' bias, and the atlas takes half the memory of 24 bits (stored in 32).
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, layout.width(), layout.height(), 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_SHORT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::GenFramebuffers(1, &m_fbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return error = "shadow map framebuffer is incomplete", false;
    return true;
}

void ShadowMaps::render(const std::vector<ShadowCascade>& cascades, const std::vector<bool>& redraw,
                        const std::vector<std::vector<Batch>>& casters, const std::function<void(const Batch&)>& draw) {
    // Never draw into a texture that is still bound for sampling.
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    gl::Viewport(0, 0, m_layout.width(), m_layout.height());
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    // Only the faces turned to the sun: every shape is closed, so they are the nearest to it wherever it
    // shines, and the faces turned away would fill the map a second time only to fail the depth test.
    gl::FrontFace(GL_CCW);
    gl::CullFace(GL_BACK);
    gl::Enable(GL_CULL_FACE);
    // Slope-scaled: surfaces the sun grazes are pushed back further, so they do not shadow themselves.
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1.6f, 2.0f);
    m_program.use();
    // Each square is cleared alone, so a square kept from last frame keeps its depths.
    gl::Enable(GL_SCISSOR_TEST);
    for (size_t i = 0; i < cascades.size() && i < casters.size() && i < redraw.size(); ++i) {
        if (!redraw[i]) continue;
        const ShadowCascade& c = cascades[i];
        const int x = c.tileX * m_layout.tileSize, y = c.tileY * m_layout.tileSize;
        gl::Viewport(x, y, m_layout.tileSize, m_layout.tileSize);
        gl::Scissor(x, y, m_layout.tileSize, m_layout.tileSize);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
        m_program.set("uLightViewProjection", c.lightViewProjection);
        for (const Batch& b : casters[i]) draw(b);
    }
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace frontend
