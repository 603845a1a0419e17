#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/gl/Gl.h"
#include "frontend/render/DrawLists.h"
#include "frontend/render/GpuMeshes.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/RenderQuality.h"
#include "frontend/render/SceneTarget.h"
#include "frontend/render/ShadowMaps.h"
#include "frontend/render/SkyPass.h"
#include "frontend/render/SpritePass.h"
#include "frontend/render/SurfacePrograms.h"

namespace frontend {

/// Draws a RenderFrame with OpenGL 3.3 core: cascaded shadow maps from the sun, the opaque meshes
/// (culled, instanced, one batch per material and shape), the sky behind them, the see-through meshes far
/// to near, then particles and halos. Needs a current context with the gl functions loaded.
class Renderer {
public:
    /// What the last frame drew.
    struct Stats {
        int batches = 0; ///< instanced draws of meshes, shadows included
        int meshes = 0;  ///< meshes drawn in the camera's view
        int culled = 0;  ///< meshes left out because the camera cannot see them
        int casters = 0; ///< meshes drawn into the shadow maps, over all cascades
        int sprites = 0; ///< particles and halos drawn
    };
    /// How long the last frame's passes took (s), each waited for to the end; zeros unless timed.
    struct PassTimes {
        double shadow = 0; ///< the sun's shadow maps
        double scene = 0;  ///< the meshes, see-through parts, particles and halos
        double sky = 0;
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds the shaders, meshes, noise and shadow maps for a quality; false with a reason.
    bool init(RenderQuality quality, std::string& error);
    /// Switches quality at any time (the options screen), rebuilding what depends on it: the sky's programs
    /// and the shadow atlas now, the surface programs as they are next needed. False with the driver's reason.
    bool setQuality(RenderQuality quality, std::string& error);
    RenderQuality quality() const { return m_quality; }
    /// Builds every surface program now rather than when first needed; false with the first failure.
    bool buildAllPrograms(std::string& error) { return m_programs.buildAll(error); }
    /// A new scene is up: the programs the last one drew are dropped and those this one draws are built as
    /// they are first needed, so a level does not carry the menu's (under a software renderer each program
    /// holds a megabyte or two).
    void sceneChanged() {
        m_programs.forget();
        m_sky.forgetDomes();
        m_current = nullptr;
    }
    /// Draws into the default framebuffer of width × height px, once the frame before the last one is done. The
    /// 3D view is drawn into the scene target and copied over; a window of more pixels than the quality's
    /// scenePixels gets it drawn smaller and scaled up.
    void draw(const RenderFrame& frame, int width, int height);
    /// Marks the end of a frame handed to the driver (after the swap). The next draw waits until it is drawn:
    /// a software renderer otherwise queues frame after frame, each holding its own binned triangles, and the
    /// game would run ahead of what is shown.
    void frameSubmitted();
    const Stats& stats() const { return m_stats; }
    /// Times each pass, waiting for the driver to finish it (the frame-rate benchmark): a software renderer
    /// rasterises a pass only when asked for its end, so this is the only way to see which pass costs what.
    void setTimed(bool timed) { m_timed = timed; }
    const PassTimes& passTimes() const { return m_times; }

private:
    void uploadNoise();
    void waitForLastFrame();
    /// Fits the cascades, sorts the frame into batches and draws the shadow maps.
    void shadowPass(const RenderFrame& frame);
    /// The meshes, the sky behind them and the see-through meshes, into the bound framebuffer.
    void scenePass(const RenderFrame& frame);
    void drawSurfaces(const std::vector<Batch>& batches, const RenderFrame& frame);
    bool useSurfaceProgram(const Batch& batch, const RenderFrame& frame);
    void setFrameUniforms(gl::Program& p, const RenderFrame& frame);
    void setShadowUniforms(gl::Program& p);
    void setMaterialUniforms(gl::Program& p, int material);
    /// When timed: waits for the pass begun at `since` to finish, adds its time to `into`, restarts `since`.
    void endPass(double& into, std::chrono::steady_clock::time_point& since);
    /// Binds where the 3D view is drawn: the scene target at the quality's size, or the window when the target
    /// cannot be made. True when it is the target.
    bool bindSceneTarget(int width, int height);

    RenderQuality m_quality = RenderQuality::Low;
    QualitySettings m_settings;
    GpuMeshes m_meshes;
    SurfacePrograms m_programs;
    ShadowMaps m_shadows;
    SkyPass m_sky;
    SpritePass m_sprites;
    SceneTarget m_target;
    DrawLists m_lists;
    std::vector<ShadowCascade> m_cascades; ///< as drawn into the atlas, some maybe a frame ago
    std::vector<bool> m_redrawn;           ///< which cascades this frame draws anew
    ViewSetup m_lastView;
    engine::Vec3 m_lastSun{0};
    GLuint m_noise = 0;
    std::uint64_t m_frame = 0;
    gl::Program* m_current = nullptr;
    int m_currentMaterial = -1;
    bool m_shadowsOn = false;
    Stats m_stats;
    bool m_timed = false;
    GLsync m_lastFrame = nullptr;
    PassTimes m_times;
    std::string m_lastError; ///< the last program that failed to build, reported once
};

} // namespace frontend
