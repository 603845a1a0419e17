#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/Gl.h"
#include "frontend/gl/Program.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

/// Draws a RenderFrame with OpenGL 3.3 core: a shadow map from the sun, the sky, the opaque meshes
/// (instanced, one draw per shape), then the transparent ones. Needs a current context with the gl
/// functions loaded.
class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds the shaders, meshes and shadow map; false with a reason.
    bool init(std::string& error);
    /// Draws into the default framebuffer of width × height px.
    void draw(const RenderFrame& frame, int width, int height);

    /// Square shadow map size (px); smaller is faster on a software renderer.
    static constexpr int kShadowSize = 1024;
    /// Shadows reach this far from the camera (m).
    static constexpr float kShadowRange = 60;
    /// Depth the shadow map spans along the sun's rays (m): casters this far above the view still cast.
    static constexpr float kShadowDepth = 400;

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    /// Per instance: model matrix, normal matrix columns (padded), colour.
    struct Instance {
        float model[16];
        float normal[12];
        float colour[4];
    };
    struct Batch {
        Shape shape;
        GLsizei first, count;
    };

    struct Batches {
        std::vector<Batch> opaque, casters, transparent;
    };

    /// Sorts the frame's items into batches and uploads their instances.
    Batches prepare(const RenderFrame& frame);
    void uploadMesh(Shape shape);
    void bindInstances(const GpuMesh& mesh, GLsizei first);
    std::vector<Batch> packInstances(const std::vector<const DrawItem*>& items);
    /// Draws each batch; with `lit` (the mesh program) set, also switches the water waves per batch.
    void drawBatches(const std::vector<Batch>& batches, gl::Program* lit);
    engine::Mat4 sunViewProjection(const RenderFrame& frame) const;
    static engine::Mat4 shadowLookup(const engine::Mat4& lightViewProjection);
    void shadowPass(const std::vector<Batch>& casters, const engine::Mat4& lightViewProjection);
    void skyPass(const RenderFrame& frame);
    void meshPass(const RenderFrame& frame, const engine::Mat4& lightViewProjection, bool shadows);
    void setSceneUniforms(gl::Program& program, const RenderFrame& frame, const engine::Mat4& lightViewProjection);

    gl::Program m_mesh, m_shadow, m_sky;
    std::array<GpuMesh, static_cast<size_t>(Shape::Count)> m_meshes{};
    GLuint m_instanceBuffer = 0;
    GLsizeiptr m_instanceCapacity = 0;
    std::vector<Instance> m_instances;
    GLuint m_shadowFbo = 0, m_shadowMap = 0;
    GLuint m_emptyVao = 0;
    bool m_ready = false;
};

} // namespace frontend
