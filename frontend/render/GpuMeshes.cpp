/*
 * Keeps every shape's mesh in static GPU buffers and draws batches of them with per-instance data
 * from one shared buffer. init runs first, with a context current and the gl functions loaded, and
 * builds a vertex array for each shape and detail. After that, upload replaces the instances and
 * draw points the instance attributes at one batch's range, so a batch must index the instances
 * uploaded last.
 */
#include "frontend/render/GpuMeshes.h"

#include <algorithm>
#include <cstddef>

namespace frontend {
namespace {

constexpr GLuint kInstanceAttribute = 3; // 3..6 model, 7..9 normal matrix, 10 colour

} // namespace

GpuMeshes::~GpuMeshes() {
    // Without a finished init no gl function is called here, so an unused object can be destroyed
    // with no context.
    if (!m_ready) return;
    for (auto& m : m_meshes) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vertices);
        gl::DeleteBuffers(1, &m.indices);
    }
    gl::DeleteBuffers(1, &m_instances);
}

void GpuMeshes::init() {
    gl::GenBuffers(1, &m_instances);
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s)
        for (MeshDetail d : {MeshDetail::Fine, MeshDetail::Coarse, MeshDetail::Long})
            uploadShape(static_cast<Shape>(s), d);
    m_ready = true;
}

void GpuMeshes::uploadShape(Shape shape, MeshDetail detail) {
    MeshData data = makeShapeMesh(shape, detail);
    Mesh& m = mesh(shape, detail);
    gl::GenVertexArrays(1, &m.vao);
    gl::BindVertexArray(m.vao);
    gl::GenBuffers(1, &m.vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, shade)));
    gl::GenBuffers(1, &m.indices);
    // The vertex array remembers this binding, so it must be bound at this point; draw then gets
    // the indices by binding the vertex array alone.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    // A divisor of 1 moves these eight attributes on once per instance, not per vertex. Their
    // pointers are left to draw, as they depend on where the batch starts.
    for (GLuint a = kInstanceAttribute; a <= kInstanceAttribute + 7; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }
    gl::BindVertexArray(0);
}

void GpuMeshes::upload(const std::vector<Instance>& instances) {
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(Instance));
    gl::BindBuffer(GL_ARRAY_BUFFER, m_instances);
    // An Instance is 128 bytes. Growing for 10 instances gives the floor of 8192 bytes, as twice
    // 1280 is less; growing for 100 gives 25600. The capacity does not shrink again.
    if (bytes > m_capacity) m_capacity = std::max<GLsizeiptr>(bytes * 2, 64 * sizeof(Instance));
    // Orphan the old storage each frame so the driver need not wait for last frame's draws.
    gl::BufferData(GL_ARRAY_BUFFER, m_capacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

void GpuMeshes::draw(const Batch& batch) {
    const Mesh& m = mesh(batch.shape, batch.detail);
    gl::BindVertexArray(m.vao);
    // Each VertexAttribPointer call records the buffer bound at that moment, so the instance
    // buffer must be bound before them.
    gl::BindBuffer(GL_ARRAY_BUFFER, m_instances);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // The batch's start goes into the attribute offsets, because the draw call itself takes no
    // first instance: a batch with first 10 reads from byte 1280.
    const size_t base = static_cast<size_t>(batch.first) * sizeof(Instance);
    auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    // A matrix takes one attribute location per column: model column 2 is location 5, 32 bytes
    // into the instance.
    for (GLuint c = 0; c < 4; ++c)
        gl::VertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                                at(offsetof(Instance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        gl::VertexAttribPointer(kInstanceAttribute + 4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                at(offsetof(Instance, normal) + c * 4 * sizeof(float)));
    gl::VertexAttribPointer(kInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, colour)));
    gl::DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
}

} // namespace frontend
