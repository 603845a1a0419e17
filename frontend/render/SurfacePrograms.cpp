/*
 * Assembles the surface shader variants by putting define lines before shared GLSL texts, and
 * keeps the results in a table with one slot per key. keyOf reduces a material and shape to a key,
 * and get builds that slot on first use or returns what it holds. A slot also remembers a failed
 * build and the last frame its uniforms were asked about. Emptying the table resets all of this
 * and destroys the programs, so pointers from get must not be kept across setDetailed or forget.
 */
#include "frontend/render/SurfacePrograms.h"

#include <cstdlib>

#include "frontend/render/Shaders.h"

namespace frontend {
namespace {

// Null means no define, which shaderPrefix skips.
const char* patternDefine(engine::SurfacePattern pattern) {
    using P = engine::SurfacePattern;
    switch (pattern) {
    case P::None: return nullptr;
    case P::Noise: return "PATTERN_NOISE";
    case P::Asphalt: return "PATTERN_ASPHALT";
    case P::Concrete: return "PATTERN_CONCRETE";
    case P::Hazard: return "PATTERN_HAZARD";
    case P::Checker: return "PATTERN_CHECKER";
    case P::Wood: return "PATTERN_WOOD";
    case P::Water: return "PATTERN_WATER";
    }
    return nullptr;
}

const char* patternName(engine::SurfacePattern pattern) {
    const char* define = patternDefine(pattern);
    // Skips the eight characters of "PATTERN_", so "PATTERN_WOOD" gives "WOOD". Each define
    // returned above must keep that prefix.
    return define ? define + 8 : "PLAIN";
}

} // namespace

// GLSL requires the version line ahead of everything but comments and blanks, so other text may
// only be appended to this. Null entries are skipped, which lets callers pass optional defines
// inline.
std::string shaderPrefix(std::initializer_list<const char*> defines) {
    std::string prefix = "#version 330 core\n";
    for (const char* d : defines)
        if (d) prefix += std::string("#define ") + d + "\n";
    return prefix;
}

SurfacePrograms::Key SurfacePrograms::keyOf(const engine::Material& m, Shape shape) {
    // Water is kept out of the flat programs below even on these shapes, because its vertex stage
    // bends the normal with the swell and it must blend across a triangle.
    const bool flat = shape == Shape::Box || shape == Shape::Plane || shape == Shape::Ramp || shape == Shape::Arrow;
    return Key{m.pattern, m.roughness < 0.7f || m.metallic > 0 || m.clearcoat > 0 || m.opacity < 1,
               flat && m.pattern != engine::SurfacePattern::Water};
}

void SurfacePrograms::setDetailed(bool detailed) {
    if (detailed == m_detailed) return;
    m_detailed = detailed;
    m_entries = {};
}

gl::Program* SurfacePrograms::get(Key key, std::string& error) {
    Entry& e = entry(key);
    // A failed key is not compiled again until the table is emptied; it returns null at once and
    // leaves error as it was.
    if (e.program || e.failed) return e.program.get();
    const std::string prefix =
        shaderPrefix({patternDefine(key.pattern), key.glossy ? "GLOSSY" : nullptr,
                      key.flatNormals ? "FLAT_NORMALS" : nullptr, m_detailed ? "DETAILED" : nullptr});
    // VERTEX_STAGE turns the shared inputs into outputs. The order of the texts matters, as GLSL
    // needs a name declared before its use.
    const std::string vertex = prefix + "#define VERTEX_STAGE\n" + shaders::kSkyAndFog + shaders::kSurfaceInputs +
                               shaders::kMeshAttributes + shaders::kPatternVertex + shaders::kSurfaceVertex;
    const std::string fragment = prefix + shaders::kSkyAndFog + shaders::kSurfaceInputs + shaders::kSurfaceLighting +
                                 shaders::kSurfacePatterns + shaders::kSurfaceMain;
    auto program = std::make_unique<gl::Program>();
    const std::string name = std::string("surface ") + patternName(key.pattern) + (key.glossy ? " glossy" : "") +
                             (key.flatNormals ? " flat" : "");
    if (!program->build(name, vertex.c_str(), fragment.c_str(), error)) {
        e.failed = true;
        return nullptr;
    }
    e.program = std::move(program);
    return e.program.get();
}

// Covers the whole table, including keys that keyOf never yields, such as flat water.
bool SurfacePrograms::buildAll(std::string& error) {
    for (int p = 0; p < kPatterns; ++p)
        for (bool glossy : {false, true})
            for (bool flat : {false, true})
                if (!get(Key{static_cast<engine::SurfacePattern>(p), glossy, flat}, error)) return false;
    return true;
}

// Asking is what marks the frame, so a caller that gets true must set the uniforms then. A fresh
// slot holds 0, so frame numbers have to start above that.
bool SurfacePrograms::needsFrameUniforms(Key key, std::uint64_t frame) {
    Entry& e = entry(key);
    if (e.frame == frame) return false;
    e.frame = frame;
    return true;
}

} // namespace frontend
