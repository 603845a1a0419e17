/*
 * Keeps one framebuffer with a colour and a depth texture, and copies its colour to the window. A
 * frame calls bind, draws, then calls present; the textures live on between frames and are rebuilt
 * only when the size changes. sceneScale and scaledPixels work out a size that respects a pixel
 * limit. All but these two need the GL context current, the destructor included.
 */
#include "frontend/render/SceneTarget.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

// The null data only reserves storage. The linear minifying filter is needed because GL's default
// expects mipmaps, without which the texture would be incomplete. Leaves no 2D texture bound on
// the active unit.
GLuint makeTexture(GLint format, GLenum layout, GLenum type, int width, int height) {
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::TexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, layout, type, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

float sceneScale(int width, int height, int mostPixels) {
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    if (mostPixels <= 0 || pixels <= mostPixels) return 1;
    // The root is there because the scale applies to both axes: 1920 × 1080 with a limit of 518400
    // px is a quarter of the pixels, so 0.5 per axis.
    return static_cast<float>(std::sqrt(mostPixels / pixels));
}

int scaledPixels(int pixels, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
}

SceneTarget::~SceneTarget() { release(); }

// Zeroing the names makes a second call harmless and makes the next bind build the target anew.
void SceneTarget::release() {
    if (m_fbo) gl::DeleteFramebuffers(1, &m_fbo);
    if (m_colour) gl::DeleteTextures(1, &m_colour);
    if (m_depth) gl::DeleteTextures(1, &m_depth);
    m_fbo = m_colour = m_depth = 0;
    m_width = m_height = 0;
}

bool SceneTarget::bind(int width, int height, std::string& error) {
    if (!m_fbo || width != m_width || height != m_height) {
        release();
        m_colour = makeTexture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, width, height);
        m_depth = makeTexture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, width, height);
        gl::GenFramebuffers(1, &m_fbo);
        gl::BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
        gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
        const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        // The default framebuffer is bound again by now, so after a failure the caller can still
        // draw to the window.
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            release();
            return error = "the scene's framebuffer is incomplete", false;
        }
        m_width = width, m_height = height;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    gl::Viewport(0, 0, width, height);
    return true;
}

// Needs an earlier successful bind, whose size is the source rectangle. At equal sizes the nearest
// filter gives an exact copy.
void SceneTarget::present(int width, int height) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool sameSize = width == m_width && height == m_height;
    gl::BlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                        sameSize ? GL_NEAREST : GL_LINEAR);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, width, height);
}

} // namespace frontend
