#include "frontend/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/render/Shaders.h"

namespace frontend {
namespace {

using engine::Mat4;
using engine::Vec3;

constexpr GLuint kInstanceAttribute = 3; // 3..6 model, 7..9 normal matrix, 10 colour

} // namespace

Renderer::~Renderer() {
    if (!m_ready) return;
    for (auto& m : m_meshes) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vertices);
        gl::DeleteBuffers(1, &m.indices);
    }
    gl::DeleteBuffers(1, &m_instanceBuffer);
    gl::DeleteFramebuffers(1, &m_shadowFbo);
    gl::DeleteTextures(1, &m_shadowMap);
    gl::DeleteVertexArrays(1, &m_emptyVao);
}

bool Renderer::init(std::string& error) {
    if (!m_mesh.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
        !m_shadow.build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
        !m_sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error))
        return false;
    gl::GenBuffers(1, &m_instanceBuffer);
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) uploadMesh(static_cast<Shape>(s));
    gl::GenVertexArrays(1, &m_emptyVao);

    gl::GenTextures(1, &m_shadowMap);
    gl::BindTexture(GL_TEXTURE_2D, m_shadowMap);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                   GL_UNSIGNED_INT, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &m_shadowFbo);
    gl::BindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowMap, 0);
    gl::DrawBuffer(GL_NONE);
    gl::ReadBuffer(GL_NONE);
    GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return error = "shadow map framebuffer is incomplete", false;
    m_ready = true;
    return true;
}

void Renderer::uploadMesh(Shape shape) {
    MeshData data = makeShapeMesh(shape);
    GpuMesh& m = m_meshes[static_cast<size_t>(shape)];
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
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                   data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    for (GLuint a = kInstanceAttribute; a <= kInstanceAttribute + 7; ++a) {
        gl::EnableVertexAttribArray(a);
        gl::VertexAttribDivisor(a, 1);
    }
    gl::BindVertexArray(0);
}

void Renderer::bindInstances(const GpuMesh& mesh, GLsizei first) {
    gl::BindVertexArray(mesh.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const size_t base = static_cast<size_t>(first) * sizeof(Instance);
    auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        gl::VertexAttribPointer(kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                                at(offsetof(Instance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        gl::VertexAttribPointer(kInstanceAttribute + 4 + c, c == 0 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                                at(offsetof(Instance, normal) + c * 4 * sizeof(float)));
    gl::VertexAttribPointer(kInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, colour)));
}

std::vector<Renderer::Batch> Renderer::packInstances(const std::vector<const DrawItem*>& items) {
    std::vector<Batch> batches;
    for (const DrawItem* item : items) {
        if (batches.empty() || batches.back().shape != item->shape)
            batches.push_back({item->shape, static_cast<GLsizei>(m_instances.size()), 0});
        Instance in{};
        std::memcpy(in.model, glm::value_ptr(item->model), sizeof in.model);
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item->model)));
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) in.normal[c * 4 + r] = normal[c][r];
        in.normal[3] = item->emissive ? 1.0f : 0.0f;
        std::memcpy(in.colour, glm::value_ptr(item->colour), sizeof in.colour);
        m_instances.push_back(in);
        ++batches.back().count;
    }
    return batches;
}

void Renderer::drawBatches(const std::vector<Batch>& batches, gl::Program* lit) {
    for (const Batch& b : batches) {
        if (lit) lit->set("uWater", b.shape == Shape::Water ? 1 : 0);
        const GpuMesh& mesh = m_meshes[static_cast<size_t>(b.shape)];
        bindInstances(mesh, b.first);
        gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    }
}

Mat4 Renderer::sunViewProjection(const RenderFrame& frame) const {
    const Vec3 toSun = -glm::normalize(frame.sun.direction);
    const float half = kShadowRange * 0.6f;
    Vec3 flatForward = frame.view.forward;
    flatForward.y = 0;
    if (glm::length(flatForward) > 1e-3f) flatForward = glm::normalize(flatForward);
    const Vec3 centre = frame.view.eye + flatForward * (kShadowRange * 0.35f);
    Vec3 up = std::abs(toSun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAt(Vec3(0), -toSun, up);
    // Snap the centre to whole shadow texels in the light's frame, so shadows do not crawl as the camera moves.
    const float texel = 2 * half / kShadowSize;
    Vec3 c = Vec3(view * glm::vec4(centre, 1));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    Mat4 projection =
        glm::ortho(c.x - half, c.x + half, c.y - half, c.y + half, -c.z - kShadowDepth / 2, -c.z + kShadowDepth / 2);
    return projection * view;
}

Mat4 Renderer::shadowLookup(const Mat4& lightViewProjection) {
    // From clip space (-1..1) to the shadow map's texture and depth range (0..1).
    const Mat4 toTexture = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
    return toTexture * lightViewProjection;
}

void Renderer::shadowPass(const std::vector<Batch>& casters, const Mat4& lightViewProjection) {
    // Never draw into a texture that is still bound for sampling.
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    gl::Viewport(0, 0, kShadowSize, kShadowSize);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1.5f, 3.0f);
    m_shadow.use();
    m_shadow.set("uLightViewProjection", lightViewProjection);
    drawBatches(casters, nullptr);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::setSceneUniforms(gl::Program& p, const RenderFrame& frame, const Mat4& lightViewProjection) {
    const Environment& env = frame.environment;
    p.set("uToSun", -glm::normalize(frame.sun.direction));
    p.set("uSunColour", frame.sun.colour * frame.sun.intensity);
    p.set("uSkyTop", env.skyTop);
    p.set("uHorizon", env.horizon);
    p.set("uEye", frame.view.eye);
    p.set("uFogStart", env.fogStart);
    p.set("uFogEnd", env.fogEnd);
    p.set("uAmbient", frame.sun.ambient);
    p.set("uLightViewProjection", shadowLookup(lightViewProjection));
}

void Renderer::skyPass(const RenderFrame& frame) {
    // After the opaque meshes, at the far plane: pixels they cover are never shaded.
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    m_sky.use();
    Mat4 viewProjection = frame.view.projection * frame.view.view;
    m_sky.set("uInverseViewProjection", glm::inverse(viewProjection));
    setSceneUniforms(m_sky, frame, Mat4(1));
    gl::BindVertexArray(m_emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LESS);
}

void Renderer::meshPass(const RenderFrame& frame, const Mat4& lightViewProjection, bool shadows) {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    m_mesh.use();
    setSceneUniforms(m_mesh, frame, lightViewProjection);
    m_mesh.set("uViewProjection", frame.view.projection * frame.view.view);
    m_mesh.set("uTime", frame.time);
    m_mesh.set("uShadows", shadows ? 1 : 0);
    m_mesh.set("uShadowTexel", 1.0f / kShadowSize);
    m_mesh.set("uShadowDepthPerMetre", 1.0f / kShadowDepth);
    m_mesh.set("uShadowMap", 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, m_shadowMap);
}

Renderer::Batches Renderer::prepare(const RenderFrame& frame) {
    m_instances.clear();
    std::vector<const DrawItem*> opaque, casters, transparent;
    const Vec3 eye = frame.view.eye;
    auto distance = [&](const DrawItem* item) { return glm::distance(Vec3(item->model[3]), eye); };
    for (const DrawItem& item : frame.opaque) opaque.push_back(&item);
    // One batch per shape, near to far inside it, so hidden pixels fail the depth test before shading.
    std::sort(opaque.begin(), opaque.end(),
              [&](auto* a, auto* b) { return a->shape != b->shape ? a->shape < b->shape : distance(a) < distance(b); });
    for (const DrawItem* item : opaque)
        if (item->castsShadow) casters.push_back(item);
    for (const DrawItem& item : frame.transparent) transparent.push_back(&item);
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](auto* a, auto* b) { return distance(a) > distance(b); });
    Batches batches{packInstances(opaque), packInstances(casters), packInstances(transparent)};
    const auto bytes = static_cast<GLsizeiptr>(m_instances.size() * sizeof(Instance));
    gl::BindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    if (bytes > m_instanceCapacity) m_instanceCapacity = std::max<GLsizeiptr>(bytes * 2, 64 * sizeof(Instance));
    // Orphan the old storage each frame so the driver need not wait for last frame's draws.
    gl::BufferData(GL_ARRAY_BUFFER, m_instanceCapacity, nullptr, GL_STREAM_DRAW);
    if (bytes > 0) gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instances.data());
    return batches;
}

void Renderer::draw(const RenderFrame& frame, int width, int height) {
    const Batches batches = prepare(frame);
    const bool shadows = frame.view.valid && frame.sun.shadows && !batches.casters.empty();
    const Mat4 lightViewProjection = frame.view.valid ? sunViewProjection(frame) : Mat4(1);
    if (shadows) shadowPass(batches.casters, lightViewProjection);

    gl::Viewport(0, 0, width, height);
    gl::ClearColor(frame.environment.horizon.x, frame.environment.horizon.y, frame.environment.horizon.z, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame.view.valid) return;
    meshPass(frame, lightViewProjection, shadows);
    // The view mirrors the engine's +Z forward onto OpenGL's -Z, which turns outward faces clockwise.
    gl::Enable(GL_CULL_FACE);
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    drawBatches(batches.opaque, &m_mesh);
    gl::Disable(GL_CULL_FACE);
    skyPass(frame);
    m_mesh.use();
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    drawBatches(batches.transparent, &m_mesh);
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(0);
}

} // namespace frontend
