#pragma once
// One surface program per pattern, matt or glossy, built the first time a material that needs it is drawn.
// A program per case keeps each free of branches and of work its surfaces do not show (a highlight on
// grass), which a software renderer pays for on every pixel.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "frontend/gl/Program.h"
#include "frontend/render/ShapeMesh.h"

namespace frontend {

/// "#version 330 core" and the given defines, each on its own line: the head of every program's source.
std::string shaderPrefix(std::initializer_list<const char*> defines);

class SurfacePrograms {
public:
    static constexpr int kPatterns = static_cast<int>(engine::SurfacePattern::Water) + 1;

    /// Which program a batch needs.
    struct Key {
        engine::SurfacePattern pattern = engine::SurfacePattern::None;
        bool glossy = false;      ///< a highlight and reflections (smooth, metal, varnished or see-through)
        bool flatNormals = false; ///< the shape has only flat faces (a box, a ramp), so normals need no blending
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const engine::Material& material, Shape shape);

    /// Detailed programs (high quality) or plain ones; a change drops the programs built so far.
    void setDetailed(bool detailed);
    /// The program for a key, built now if it has not been; null (with the driver's log in `error`) when
    /// it does not build.
    gl::Program* get(Key key, std::string& error);
    /// Drops every program built so far; each is built again when next needed.
    void forget() { m_entries = {}; }
    /// Builds every program now; false with the first failure.
    bool buildAll(std::string& error);

    /// Tells the program for a key that this frame's scene uniforms are set; true when they were not yet.
    bool needsFrameUniforms(Key key, std::uint64_t frame);

private:
    struct Entry {
        std::unique_ptr<gl::Program> program;
        bool failed = false;
        std::uint64_t frame = 0;
    };
    Entry& entry(Key key) {
        return m_entries[static_cast<size_t>(key.pattern) * 4 + (key.glossy ? 2 : 0) + (key.flatNormals ? 1 : 0)];
    }
    std::array<Entry, kPatterns * 4> m_entries{};
    bool m_detailed = false;
};

} // namespace frontend
