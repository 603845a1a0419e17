/*
 * Draws a gathered frame in a fixed order: shadow maps, opaque surfaces, sky, see-through
 * surfaces, sprites, then the scaled copy to the window. shadowPass also builds the draw lists and
 * uploads the instances that scenePass reads, so it runs even when the sun casts no shadows.
 * Programs and materials are set only when they change, tracked by m_current and
 * m_currentMaterial. init has to succeed before the first draw; frameSubmitted, called after a
 * frame's commands, leaves the fence on which the next draw waits.
 */
#include "frontend/render/Renderer.h"

#include <cstdio>

#include "engine/render/Material.h"
#include "frontend/render/NoiseTexture.h"
#include "frontend/render/SceneUniforms.h"

namespace frontend {
namespace {

using engine::Mat4;
using engine::Vec3;

constexpr int kNoiseSize = 256;             ///< px, the generated noise texture's side
constexpr float kNormalOffsetTexels = 1.5f; ///< how far shadow lookups step off the surface, in texels
constexpr float kShadowBias = 0.02f;        ///< m of depth a surface may lie beyond its own shadow

Vec3 linear(const engine::Colour& c) { return linearRgb(c.r, c.g, c.b); }

} // namespace

// Needs the GL context still current, as both deletions are GL calls.
Renderer::~Renderer() {
    if (m_noise) gl::DeleteTextures(1, &m_noise);
    if (m_lastFrame) gl::DeleteSync(m_lastFrame);
}

// The fence covers the commands issued before it, so this belongs after the whole frame. An older
// fence still held is replaced, never queued.
void Renderer::frameSubmitted() {
    if (m_lastFrame) gl::DeleteSync(m_lastFrame);
    m_lastFrame = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// Keeps the CPU from running ahead of the GPU by more than a frame. Without a fence, as on the
// first frame, it returns at once.
void Renderer::waitForLastFrame() {
    if (!m_lastFrame) return;
    constexpr GLuint64 kMostNanoseconds = 1'000'000'000; // a stuck driver slows the game, never hangs it
    // The flush bit makes sure the fence itself has been sent to the GPU; otherwise the wait could
    // run to its limit. The result is ignored: after a timeout the fence is dropped and drawing
    // goes on.
    gl::ClientWaitSync(m_lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, kMostNanoseconds);
    gl::DeleteSync(m_lastFrame);
    m_lastFrame = nullptr;
}

bool Renderer::init(RenderQuality quality, std::string& error) {
    m_meshes.init();
    // Comes before setQuality, which sets the minifying filter on this texture.
    uploadNoise();
    if (!m_sprites.init(error) || !setQuality(quality, error)) return false;
    // The plain program now: a fault in the chunks every program shares shows at start-up.
    return m_programs.get(SurfacePrograms::Key{}, error) != nullptr;
}

// Can be called again to change level. m_quality and m_settings are written after the sky and the
// shadow atlas have both succeeded, so a false return leaves them as they were.
bool Renderer::setQuality(RenderQuality quality, std::string& error) {
    const QualitySettings settings = qualitySettings(quality);
    if (!m_sky.init(settings.detailedSky, error)) return false;
    if (!m_shadows.init(ShadowAtlasLayout{settings.shadowCascades, settings.shadowMapSize}, error)) return false;
    m_programs.setDetailed(settings.detailedSurfaces);
    // Blending between mip levels hides where one gives way to the next; plain quality picks the nearest.
    gl::BindTexture(GL_TEXTURE_2D, m_noise);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      settings.detailedSurfaces ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    gl::BindTexture(GL_TEXTURE_2D, 0);
    m_quality = quality;
    m_settings = settings;
    m_cascades.clear(); // the new atlas holds no maps yet
    return true;
}

void Renderer::uploadNoise() {
    const std::vector<std::uint8_t> texels = makeNoiseTexture(kNoiseSize);
    gl::GenTextures(1, &m_noise);
    gl::BindTexture(GL_TEXTURE_2D, m_noise);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kNoiseSize, kNoiseSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // Both filters setQuality chooses between read mip levels; without a full set the texture
    // would be incomplete and sample as black.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Repeating shows no seam because the noise itself tiles, and pattern coordinates run far
    // outside 0..1.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl::BindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::setFrameUniforms(gl::Program& p, const RenderFrame& frame) {
    setSkyAndFogUniforms(p, frame);
    p.set("uViewProjection", frame.view.projection * frame.view.view);
    p.set("uEye", frame.view.eye);
    p.set("uViewForward", glm::normalize(frame.view.forward));
    p.set("uTime", frame.time);
    // The floor keeps the scale finite and positive when fogEnd is not beyond fogStart.
    p.set("uFogScale", 1 / std::max(frame.environment.fogEnd - frame.environment.fogStart, 0.001f));
    // These are texture units and must match scenePass, which binds the noise to unit 0 and the
    // shadow atlas to unit 1.
    p.set("uNoise", 0);
    p.set("uShadowMap", 1);
    setShadowUniforms(p);
}

void Renderer::setShadowUniforms(gl::Program& p) {
    const int count = static_cast<int>(m_cascades.size());
    // Unused entries repeat the last cascade, so selecting among three always lands on a real one.
    Mat4 lookups[3]{Mat4(1), Mat4(1), Mat4(1)};
    // With no cascades the loop is skipped and these stand: no offset, and a first cascade that
    // reaches past everything.
    float steps[3]{}, ends[3]{1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 3 && count > 0; ++i) {
        // Two cascades fill the three entries as 0, 1, 1.
        const ShadowCascade& c = m_cascades[static_cast<size_t>(std::min(i, count - 1))];
        // Multiplied on the left, the shift acts on the looked-up depth, not on the world
        // position. Dividing by the range turns metres into map depth: 0.02 m in a 100 m range is
        // 0.0002.
        lookups[i] = glm::translate(Mat4(1), Vec3(0, 0, -kShadowBias / c.depthRange)) * c.lookup;
        steps[i] = c.texelSize * kNormalOffsetTexels;
        ends[i] = c.farDistance;
    }
    p.set("uShadowLookup", lookups, 3);
    p.set("uCascadeStep", steps, 3);
    p.set("uCascadeFar", ends, 3);
    // Shadows fade out over the last fifth of the last cascade; without shadows, everywhere.
    const float last = count > 0 && m_shadowsOn ? m_cascades.back().farDistance : 0;
    // A last cascade ending at 140 m starts fading at 112 m, at a rate of 1/28 per metre.
    p.set("uShadowFade", last > 0 ? last * 0.8f : -1e9f);
    p.set("uShadowFadeRate", last > 0 ? 1 / (last * 0.2f) : 1.0f);
    const ShadowAtlasLayout& atlas = m_shadows.layout();
    p.set("uShadowTexel",
          glm::vec2(1.0f / static_cast<float>(atlas.width()), 1.0f / static_cast<float>(atlas.height())));
}

void Renderer::setMaterialUniforms(gl::Program& p, int material) {
    const engine::Material& m = engine::materialLibrary()[static_cast<size_t>(material)];
    p.set("uColour", linear(m.colour));
    p.set("uPatternColour", linear(m.patternColour));
    p.set("uPatternScale", m.patternScale);
    p.set("uRoughness", m.roughness);
    p.set("uMetallic", m.metallic);
    p.set("uClearcoat", m.clearcoat);
    p.set("uEmission", m.emission);
}

// Makes the batch's program and material current, touching GL state only where they differ from
// the previous batch. On false the caller skips the batch.
bool Renderer::useSurfaceProgram(const Batch& batch, const RenderFrame& frame) {
    const int material = batch.material;
    const SurfacePrograms::Key key =
        SurfacePrograms::keyOf(engine::materialLibrary()[static_cast<size_t>(material)], batch.shape);
    std::string error;
    gl::Program* p = m_programs.get(key, error);
    if (!p) {
        // A failing program is asked for again with every batch, so a message equal to the last
        // one is not printed again.
        if (!error.empty() && error != m_lastError) std::fprintf(stderr, "stuntfall: %s\n", error.c_str());
        if (!error.empty()) m_lastError = error;
        return false;
    }
    if (p != m_current) {
        p->use();
        m_current = p;
        // Uniforms belong to a program, so a switch must send the material again even if it is the
        // same one; -1 matches no index.
        m_currentMaterial = -1;
        if (m_programs.needsFrameUniforms(key, m_frame)) setFrameUniforms(*p, frame);
    }
    if (material != m_currentMaterial) {
        setMaterialUniforms(*p, material);
        m_currentMaterial = material;
    }
    return true;
}

void Renderer::drawSurfaces(const std::vector<Batch>& batches, const RenderFrame& frame) {
    for (const Batch& b : batches) {
        if (!useSurfaceProgram(b, frame)) continue;
        m_meshes.draw(b);
        ++m_stats.batches;
        m_stats.meshes += b.count;
    }
}

// Finish waits for the GPU, so the time includes its work and not just the issuing of commands.
// That stall is why untimed frames return first. Moving `since` on lets passes be timed back to
// back.
void Renderer::endPass(double& into, std::chrono::steady_clock::time_point& since) {
    if (!m_timed) return;
    gl::Finish();
    const auto now = std::chrono::steady_clock::now();
    into += std::chrono::duration<double>(now - since).count();
    since = now;
}

void Renderer::shadowPass(const RenderFrame& frame) {
    // A sun direction of almost zero length gives no way to aim the maps, so it counts as shadows
    // off.
    m_shadowsOn = frame.sun.shadows && glm::length(frame.sun.direction) > 1e-4f;
    std::vector<ShadowCascade> fitted;
    if (m_shadowsOn)
        fitted = fitCascades(frame.view, frame.sun.direction, m_settings.shadowDistance, m_shadows.layout());
    const bool all = !cascadesStillFit(m_cascades, m_lastView, frame.view, m_lastSun, frame.sun.direction,
                                       static_cast<int>(fitted.size()));
    m_redrawn.assign(fitted.size(), true);
    for (size_t i = 0; i < fitted.size(); ++i) {
        m_redrawn[i] = redrawCascade(static_cast<int>(i), m_frame, all);
        // Matrix and map must stay a pair: the new matrix over the old map would look shadows up
        // in the wrong place.
        if (!m_redrawn[i]) fitted[i] = m_cascades[i]; // its map still holds what this matrix saw
    }
    m_cascades = std::move(fitted);
    m_lastView = frame.view;
    m_lastSun = frame.sun.direction;
    // Comes after the kept cascades are back in place, so that casters are chosen with the
    // matrices actually used.
    buildDrawLists(frame, m_cascades, m_lists);
    m_stats.culled = m_lists.culled;
    m_meshes.upload(m_lists.instances);
    if (!m_shadowsOn) return;
    double untimed = 0;
    auto since = std::chrono::steady_clock::now();
    endPass(untimed, since); // the uploads are not the shadows' cost
    m_shadows.render(m_cascades, m_redrawn, m_lists.casters, [&](const Batch& b) {
        m_meshes.draw(b);
        ++m_stats.batches;
        m_stats.casters += b.count;
    });
    endPass(m_times.shadow, since);
}

void Renderer::scenePass(const RenderFrame& frame) {
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, m_shadows.texture());
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, m_noise);
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    // The view mirrors the engine's +Z forward onto OpenGL's -Z, which turns outward faces clockwise. See-
    // through parts, too, show only their outer faces: an inner one would shade as if lit from inside.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::Enable(GL_CULL_FACE);
    auto since = std::chrono::steady_clock::now();
    drawSurfaces(m_lists.opaque, frame);
    endPass(m_times.scene, since);
    gl::Disable(GL_CULL_FACE); // the sky is seen from inside
    m_sky.draw(frame);
    endPass(m_times.sky, since);
    gl::Enable(GL_CULL_FACE);
    // The sky may have left another program in use, so the next batch must bind its own again.
    m_current = nullptr;
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones but write no depth, so they don't cut
    // off what is blended after them.
    gl::DepthMask(GL_FALSE);
    drawSurfaces(m_lists.transparent, frame);
    // Clearing obeys the depth mask, so leaving it off would make the next frame's depth clear do
    // nothing.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    m_stats.sprites = m_sprites.draw(frame, m_settings.maxParticles);
    endPass(m_times.scene, since);
}

// Binds the offscreen target at the size the quality allows: at Low, a 1280×720 window gets
// 640×360. On false the window itself is bound at full size, and draw then skips present.
bool Renderer::bindSceneTarget(int width, int height) {
    std::string error;
    const float scale = sceneScale(width, height, m_settings.scenePixels);
    if (m_target.bind(scaledPixels(width, scale), scaledPixels(height, scale), error)) return true;
    if (!error.empty() && error != m_lastError)
        std::fprintf(stderr, "stuntfall: %s; drawing into the window, which has no depth buffer\n", error.c_str());
    if (!error.empty()) m_lastError = error;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::Viewport(0, 0, width, height);
    return false;
}

void Renderer::draw(const RenderFrame& frame, int width, int height) {
    waitForLastFrame();
    // Advanced before the passes, since redrawCascade and needsFrameUniforms both take the number.
    ++m_frame;
    m_stats = {};
    m_times = {};
    m_current = nullptr;
    if (!frame.view.valid) {
        // Frame colours are linear and a clear runs no shader, so the square root is taken here:
        // 0.64 becomes 0.8.
        const Vec3 c = glm::sqrt(frame.environment.horizon);
        gl::Viewport(0, 0, width, height);
        gl::ClearColor(c.x, c.y, c.z, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    shadowPass(frame);
    const bool targeted = bindSceneTarget(width, height);
    // The sky covers every pixel no mesh does, so only depth needs clearing.
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    scenePass(frame);
    if (targeted) {
        auto since = std::chrono::steady_clock::now();
        m_target.present(width, height);
        endPass(m_times.scene, since);
    }
    // Leaves no mesh's vertex array bound, so that a later index buffer binding can't change it.
    gl::BindVertexArray(0);
}

} // namespace frontend
