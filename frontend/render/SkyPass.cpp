/*
 * Draws the sky behind a finished frame in layers: the dome, the sun's light added onto it, then
 * one or two rings of hills. init makes the dome and hill geometry once, as directions around the
 * eye rather than positions, and the vertex shaders put it on the far plane. draw needs a
 * successful init first, and relies on the depths of the opaque meshes to hide what they cover.
 * The dome's program is chosen by cloud cover and built on first use; should that fail, the sun
 * and hills are still drawn.
 */
#include "frontend/render/SkyPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "frontend/render/SceneUniforms.h"
#include "frontend/render/Shaders.h"
#include "frontend/render/SurfacePrograms.h"

namespace frontend {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kDomeSegments = 96;
constexpr int kHillSegments = 720;

/// Elevations of the dome's rings (degrees): a few below the horizon, then close together just above it,
/// where the sky and the clouds change most, and ever wider toward the top.
std::vector<float> domeRings() {
    std::vector<float> rings{-90, -30, -10, -4, -1};
    // Each step is 0.6 degrees plus 9% of the elevation: 0, 0.6, 1.25, 1.97 and so on. The loop
    // stops short of 90, which is then added so that the dome closes exactly at the top.
    for (float e = 0; e < 90; e += 0.6f + e * 0.09f) rings.push_back(e);
    rings.push_back(90);
    return rings;
}

/// A smooth random value around a circle: value noise over `cells` cells that wraps.
float circleNoise(float turn, int cells, float seed) {
    auto value = [&](int i) {
        // The double remainder brings a cell that is negative or past the end into 0 to cells - 1,
        // so cell `cells` hashes as cell 0 and the circle joins up. The products may overflow,
        // which unsigned arithmetic defines as wrapping. Only whole thousandths of the seed count,
        // and it must not be negative.
        std::uint32_t h = static_cast<std::uint32_t>(((i % cells) + cells) % cells) * 2654435761u +
                          static_cast<std::uint32_t>(seed * 1000.0f) * 40503u;
        h ^= h >> 15;
        h *= 2246822519u;
        h ^= h >> 13;
        return static_cast<float>(h & 0xffff) / 65535.0f;
    };
    const float x = turn * static_cast<float>(cells);
    const int i = static_cast<int>(std::floor(x));
    float f = x - static_cast<float>(i);
    // Flattens the blend at both ends, so the slope does not jump from one cell to the next.
    f = f * f * (3 - 2 * f);
    return value(i) + (value(i + 1) - value(i)) * f;
}

void upload(GLuint& vao, GLuint& vertices, GLuint& indices, const std::vector<float>& data, int floatsPerVertex,
            const std::vector<std::uint32_t>& index) {
    // The vertex array has to be bound before the rest, since it records the attribute layout and
    // the index buffer's binding. It is unbound last so that later binds cannot change it.
    gl::GenVertexArrays(1, &vao);
    gl::BindVertexArray(vao);
    gl::GenBuffers(1, &vertices);
    gl::BindBuffer(GL_ARRAY_BUFFER, vertices);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    if (floatsPerVertex > 3) {
        gl::EnableVertexAttribArray(1);
        gl::VertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    }
    gl::GenBuffers(1, &indices);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(std::uint32_t)), index.data(),
                   GL_STATIC_DRAW);
    gl::BindVertexArray(0);
}

/// Two triangles between columns s and s + 1 of rows r and r + 1 in a grid `stride` vertices wide.
void quad(std::vector<std::uint32_t>& index, std::uint32_t r, std::uint32_t s, std::uint32_t stride) {
    // stride counts the repeated seam column too. With 97, r = 1 and s = 2 give a = 99, b = 100, c
    // = 196 and d = 197.
    const std::uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
    index.insert(index.end(), {a, c, b, b, c, d});
}

} // namespace

std::vector<float> hillRidge(int segments, float seed) {
    std::vector<float> heights;
    for (int i = 0; i < segments; ++i) {
        const float turn = static_cast<float>(i) / static_cast<float>(segments);
        // A view 60 degrees wide sees two or three hills, a dozen ridges and many crags.
        const float broad = circleNoise(turn, 14, seed), ridges = circleNoise(turn, 47, seed + 0.3f);
        const float crags = circleNoise(turn, 131, seed + 0.6f);
        // Squaring the broad layer leaves wide low stretches between fewer tall hills. The weights
        // add up to 1.07, so the clamp can cut the very highest points.
        heights.push_back(std::clamp(0.1f + 0.55f * broad * broad + 0.3f * ridges + 0.12f * crags, 0.0f, 1.0f));
    }
    return heights;
}

SkyPass::~SkyPass() {
    for (Mesh* m : {&m_domeMesh, &m_farHills, &m_nearHills}) {
        if (!m->vao) continue;
        gl::DeleteVertexArrays(1, &m->vao);
        gl::DeleteBuffers(1, &m->vertices);
        gl::DeleteBuffers(1, &m->indices);
    }
}

void SkyPass::buildDome() {
    std::vector<float> data;
    std::vector<std::uint32_t> index;
    const auto stride = static_cast<std::uint32_t>(kDomeSegments + 1);
    const std::vector<float> rings = domeRings();
    for (float ring : rings) {
        const float e = ring * kPi / 180;
        for (int s = 0; s <= kDomeSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kDomeSegments;
            data.insert(data.end(), {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)});
        }
    }
    for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(rings.size()); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kDomeSegments); ++s) quad(index, r, s, stride);
    upload(m_domeMesh.vao, m_domeMesh.vertices, m_domeMesh.indices, data, 3, index);
    m_domeMesh.count = static_cast<GLsizei>(index.size());
}

void SkyPass::buildHills(Mesh& mesh, float seed) {
    const std::vector<float> ridge = hillRidge(kHillSegments, seed);
    std::vector<float> data;
    std::vector<std::uint32_t> index;
    // This y is a flag, not a height: 0 marks the foot and 1 the ridge, and kHillsVertex turns it
    // into an elevation. The remainder below gives the last column the first one's height, closing
    // the ring.
    for (float top : {0.0f, 1.0f})
        for (int s = 0; s <= kHillSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kHillSegments;
            data.insert(data.end(), {std::sin(a), top, std::cos(a), ridge[static_cast<size_t>(s % kHillSegments)]});
        }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kHillSegments); ++s)
        quad(index, 0, s, static_cast<std::uint32_t>(kHillSegments + 1));
    upload(mesh.vao, mesh.vertices, mesh.indices, data, 4, index);
    mesh.count = static_cast<GLsizei>(index.size());
}

bool SkyPass::init(bool detailed, std::string& error) {
    m_detailed = detailed;
    // The dome's programs have the detail level compiled in, so they must go when it may change.
    forgetDomes();
    const std::string prefix = shaderPrefix({});
    const std::string vertex = prefix + shaders::kSkyAndFog + shaders::kFarPlane + shaders::kHillsVertex;
    const std::string fragment = prefix + shaders::kHillsFragment;
    if (!m_hillsProgram.build("hills", vertex.c_str(), fragment.c_str(), error)) return false;
    const std::string sunVertex = prefix + shaders::kSkyAndFog + shaders::kFarPlane + shaders::kSunVertex;
    const std::string sunFragment = prefix + shaders::kSkyAndFog + shaders::kSunFragment;
    if (!m_sunProgram.build("sun", sunVertex.c_str(), sunFragment.c_str(), error)) return false;
    // The meshes do not depend on the detail level, so a second init keeps them. The near hills
    // are built in plain quality too, ready for a later init that asks for detail.
    if (!m_domeMesh.vao) {
        buildDome();
        buildHills(m_farHills, 0.31f);
        buildHills(m_nearHills, 0.63f);
    }
    return true;
}

gl::Program* SkyPass::dome(bool clouds) {
    std::unique_ptr<gl::Program>& program = m_dome[clouds ? 1 : 0];
    // A failed build is remembered, so it is not tried and logged again each frame; forgetDomes
    // clears that.
    if (program || m_domeFailed[clouds ? 1 : 0]) return program.get();
    const std::string prefix = shaderPrefix({m_detailed ? "DETAILED" : nullptr, clouds ? "CLOUDS" : nullptr});
    const std::string vertex = prefix + shaders::kSkyAndFog + shaders::kFarPlane + shaders::kSkyVertex;
    const std::string fragment = prefix + shaders::kSkyAndFog + shaders::kSkyFragment;
    auto built = std::make_unique<gl::Program>();
    std::string error;
    if (!built->build(clouds ? "sky with clouds" : "sky", vertex.c_str(), fragment.c_str(), error)) {
        std::fprintf(stderr, "stuntfall: %s; drawing no sky\n", error.c_str());
        m_domeFailed[clouds ? 1 : 0] = true;
        return nullptr;
    }
    program = std::move(built);
    return program.get();
}

void SkyPass::drawHills(const RenderFrame& frame, const Mesh& mesh, float height, float shade) {
    m_hillsProgram.use();
    setSkyAndFogUniforms(m_hillsProgram, frame);
    m_hillsProgram.set("uViewProjection", frame.view.projection * frame.view.view);
    m_hillsProgram.set("uEye", frame.view.eye);
    m_hillsProgram.set("uHeight", height);
    const Environment& env = frame.environment;
    // Far hills take the blue of the air in front of them; nearer ones keep more of the ground's own colour.
    const engine::Vec3 air = glm::mix(env.horizon, env.zenith, 0.35f) * 0.62f;
    // With shade 1 the tone is all air; with 0.6, four tenths of it is the ground's colour.
    m_hillsProgram.set("uTone", glm::mix(air, env.groundLight * 2.2f + env.skyLight * 0.4f, 1 - shade));
    gl::BindVertexArray(mesh.vao);
    gl::DrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void SkyPass::drawSun(const RenderFrame& frame) {
    // The direction is the way the light travels, so it points up once the sun is down. For a unit
    // vector, 0.2 is about 11.5 degrees below the horizon, well past the square's half width of
    // 0.055 rad (3.2 degrees).
    if (frame.sun.direction.y > 0.2f) return; // below the horizon
    m_sunProgram.use();
    setSkyAndFogUniforms(m_sunProgram, frame);
    m_sunProgram.set("uViewProjection", frame.view.projection * frame.view.view);
    m_sunProgram.set("uEye", frame.view.eye);
    m_sunProgram.set("uRadius", 0.055f);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_ONE, GL_ONE);
    gl::BindVertexArray(m_domeMesh.vao); // any bound array will do: the corners come from gl_VertexID
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl::Disable(GL_BLEND);
}

void SkyPass::draw(const RenderFrame& frame) {
    gl::Enable(GL_DEPTH_TEST);
    // The sky lies at depth 1, the same as a buffer cleared to 1, so GL_LESS would reject it. With
    // depth writes off, the layers cover one another by drawing order alone.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(GL_FALSE);
    const Environment& env = frame.environment;
    if (gl::Program* sky = dome(env.cloudCover > 0)) {
        sky->use();
        setSkyAndFogUniforms(*sky, frame);
        sky->set("uViewProjection", frame.view.projection * frame.view.view);
        sky->set("uEye", frame.view.eye);
        sky->set("uTime", frame.time);
        sky->set("uCloudCover", env.cloudCover);
        sky->set("uCloudSpeed", env.cloudSpeed);
        sky->set("uNoise", 0);
        gl::BindVertexArray(m_domeMesh.vao);
        gl::DrawElements(GL_TRIANGLES, m_domeMesh.count, GL_UNSIGNED_INT, nullptr);
    }
    drawSun(frame);
    // Farther hills first; all lie on the far plane, so the nearer range simply draws over them and the sun.
    if (env.hills > 0) {
        // At hills = 1 this range reaches 0.1 rad, about 5.7 degrees, and the near one half that,
        // so the far ridge can show above it.
        drawHills(frame, m_farHills, env.hills * 0.1f, 1.0f);
        if (m_detailed) drawHills(frame, m_nearHills, env.hills * 0.05f, 0.6f);
    }
    // Put back for whatever is drawn next; with the mask left off, clearing the depth buffer would
    // do nothing.
    gl::DepthMask(GL_TRUE);
    gl::DepthFunc(GL_LESS);
}

} // namespace frontend
