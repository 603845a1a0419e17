/*
 * Draws a frame's sprites as one instanced batch of four-vertex strips. init has to succeed before
 * draw is called, because it builds the program and records the instance layout in the vertex
 * array. Each draw then fills m_order with pointers to the sprites that survive culling, copies
 * them in that order into m_instances, uploads those and issues the call. Both vectors are members
 * so that their memory is reused from frame to frame.
 */
#include "frontend/render/SpritePass.h"

#include <algorithm>
#include <cstddef>

#include "frontend/render/Culling.h"
#include "frontend/render/SceneUniforms.h"
#include "frontend/render/Shaders.h"
#include "frontend/render/SurfacePrograms.h"

namespace frontend {

// Both names stay 0 until init has built its program, so a pass that never got that far makes no
// GL calls here.
SpritePass::~SpritePass() {
    if (m_vao) gl::DeleteVertexArrays(1, &m_vao);
    if (m_buffer) gl::DeleteBuffers(1, &m_buffer);
}

bool SpritePass::init(std::string& error) {
    const std::string prefix = shaderPrefix({});
    const std::string vertex = prefix + shaders::kSpriteVertex;
    const std::string fragment = prefix + shaders::kSkyAndFog + shaders::kSpriteFragment;
    if (!m_program.build("sprites", vertex.c_str(), fragment.c_str(), error)) return false;
    gl::GenVertexArrays(1, &m_vao);
    gl::GenBuffers(1, &m_buffer);
    gl::BindVertexArray(m_vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // The vertex array records whichever buffer is bound to GL_ARRAY_BUFFER at the pointer call,
    // so m_buffer must be bound first. Divisor 1 advances an attribute once per sprite instead of
    // once per vertex.
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        gl::EnableVertexAttribArray(index);
        gl::VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        gl::VertexAttribDivisor(index, 1);
    };
    attribute(0, 4, offsetof(Instance, positionSize));
    attribute(1, 4, offsetof(Instance, colour));
    attribute(2, 4, offsetof(Instance, stretchAngle));
    attribute(3, 1, offsetof(Instance, kind));
    gl::BindVertexArray(0);
    return true;
}

// The pointers stored in m_order refer into frame.sprites, so they hold only while that frame
// lives. limit must be zero or more.
void SpritePass::order(const RenderFrame& frame, int limit) {
    m_order.clear();
    const Frustum view = Frustum::fromViewProjection(frame.view.projection * frame.view.view);
    for (const Sprite& s : frame.sprites) {
        // A generous bound: a quad's corner lies about 0.71 of size from the centre, and a streak
        // ends one stretch length away. Size 0.2 with a stretch of 1.5 gives 1.7.
        const float reach = s.size + glm::length(s.stretch);
        if (!view.intersectsSphere(s.position, reach)) continue;
        m_order.emplace_back(glm::dot(s.position - frame.view.eye, frame.view.forward), &s);
    }
    const auto nearer = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (static_cast<int>(m_order.size()) > limit) {
        // Moves the nearest limit sprites to the front without sorting them, so the full sort
        // below runs only on those kept.
        std::nth_element(m_order.begin(), m_order.begin() + limit, m_order.end(), nearer);
        m_order.resize(static_cast<size_t>(limit));
    }
    // Blending depends on order, and sprites write no depth that could sort them out later, so the
    // farthest must come first.
    std::sort(m_order.begin(), m_order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

int SpritePass::draw(const RenderFrame& frame, int limit) {
    order(frame, limit);
    if (m_order.empty()) return 0;
    m_instances.clear();
    for (const auto& [depth, s] : m_order)
        m_instances.push_back({{s->position.x, s->position.y, s->position.z, s->size},
                               {s->colour.x, s->colour.y, s->colour.z, s->colour.w},
                               {s->stretch.x, s->stretch.y, s->stretch.z, s->angle},
                               static_cast<float>(s->kind)});
    const auto bytes = static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance));
    gl::BindBuffer(GL_ARRAY_BUFFER, m_buffer);
    // Grows to twice the need, with a floor of 256 instances, and never shrinks. At 52 bytes an
    // instance the floor is 13312 bytes; 300 sprites need 15600, so the capacity becomes 31200.
    if (bytes > m_capacity) m_capacity = std::max<GLsizeiptr>(bytes * 2, 256 * sizeof(Instance));
    // Asking for fresh storage on each draw lets the driver leave the old block to a draw still
    // reading it, instead of waiting.
    gl::BufferData(GL_ARRAY_BUFFER, m_capacity, nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instances.data());
    m_program.use();
    setSkyAndFogUniforms(m_program, frame);
    m_program.set("uView", frame.view.view);
    m_program.set("uProjection", frame.view.projection);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::BindVertexArray(m_vao);
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(m_instances.size()));
    // Depth writes must come back on, since a later depth clear obeys the mask too. The depth test
    // stays enabled and the vertex array stays bound.
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    return static_cast<int>(m_instances.size());
}

} // namespace frontend
