#pragma once
#include <string>

#include "frontend/gl/Gl.h"

namespace frontend {

/// The offscreen colour and depth target the 3D view is drawn into, then copied to the window (which holds
/// colour only: its own depth buffer would be a second one nobody draws with). Plain quality draws it at a
/// fraction of the window's pixels and scales it up in one filtered copy: a software renderer's cost is per
/// pixel, so drawing half of the pixels per axis costs about a quarter. The UI is painted after, at the
/// window's own resolution.
class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Binds the target for drawing at `width` × `height` px (made or remade when the size changes) and sets
    /// the viewport to it. False with the driver's reason when it cannot be made.
    bool bind(int width, int height, std::string& error);
    /// Copies what was drawn onto the default framebuffer's `width` × `height` px (filtered when the sizes
    /// differ) and binds it.
    void present(int width, int height);
    /// Frees the target's memory.
    void release();

private:
    GLuint m_fbo = 0;
    GLuint m_colour = 0;
    GLuint m_depth = 0;
    int m_width = 0;
    int m_height = 0;
};

/// The scale per axis (at most 1) that draws a `width` × `height` px view at `mostPixels` px or fewer; 1 when
/// `mostPixels` is 0.
float sceneScale(int width, int height, int mostPixels);
/// The internal size of one axis of `pixels` at `scale`, at least 1 px.
int scaledPixels(int pixels, float scale);

} // namespace frontend
