#pragma once
#include <array>

#include "frontend/gl/Gl.h"
#include "frontend/render/DrawLists.h"

namespace frontend {

/// Every generated shape's mesh on the GPU, and the one stream of instances that all draws read.
class GpuMeshes {
public:
    GpuMeshes() = default;
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    /// Uploads the shapes; needs a current context.
    void init();
    /// Replaces the instance stream with this frame's.
    void upload(const std::vector<Instance>& instances);
    /// Draws one batch: its shape, its instances.
    void draw(const Batch& batch);

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void uploadShape(Shape shape, MeshDetail detail);
    Mesh& mesh(Shape shape, MeshDetail detail) {
        return m_meshes[static_cast<size_t>(shape) * kMeshDetails + static_cast<size_t>(detail)];
    }

    std::array<Mesh, static_cast<size_t>(Shape::Count) * kMeshDetails> m_meshes{};
    GLuint m_instances = 0;
    GLsizeiptr m_capacity = 0;
    bool m_ready = false;
};

} // namespace frontend
