#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frontend/gl/Program.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

/// The sky behind everything, drawn at the far plane where no mesh is: a dome whose gradient, haze and (in
/// plain quality) clouds are worked out per vertex (cheap on a software renderer, where every pixel counts),
/// the sun's disc on a small square of its own, then a ring of far hills in front of it.
class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    /// Builds the meshes and programs (detailed: finer clouds, a second range of hills); false with the
    /// driver's log. The dome's program for clouds or a clear sky is built when first drawn: a level shows
    /// one of them, and under a software renderer each program holds a megabyte or two.
    bool init(bool detailed, std::string& error);
    /// Drops the dome's programs; the one drawn next is built again.
    void forgetDomes() {
        m_dome = {};
        m_domeFailed = {};
    }
    /// Draws after the opaque meshes, with the noise texture bound to unit 0.
    void draw(const RenderFrame& frame);

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
    };
    void buildDome();
    void buildHills(Mesh& mesh, float seed);
    void drawHills(const RenderFrame& frame, const Mesh& mesh, float height, float shade);
    void drawSun(const RenderFrame& frame);
    /// The dome's program with or without clouds, built now if it has not been; null when it does not build.
    gl::Program* dome(bool clouds);

    std::array<std::unique_ptr<gl::Program>, 2> m_dome; ///< without and with clouds
    std::array<bool, 2> m_domeFailed{};
    gl::Program m_hillsProgram, m_sunProgram;
    Mesh m_domeMesh, m_farHills, m_nearHills;
    bool m_detailed = false;
};

/// The far hills' ridge around the horizon: `segments` heights (0..1) that wrap around smoothly, the same
/// for a seed every run.
std::vector<float> hillRidge(int segments, float seed);

} // namespace frontend
