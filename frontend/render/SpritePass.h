#pragma once
#include <string>
#include <vector>

#include "frontend/gl/Program.h"
#include "frontend/render/RenderFrame.h"

namespace frontend {

/// Particles and halos: camera-facing sprites in one instanced draw, far to near, premultiplied blending
/// (covering sprites hide what is behind them, glowing ones add light), tested against the scene's depth
/// but not writing it.
class SpritePass {
public:
    SpritePass() = default;
    ~SpritePass();
    SpritePass(const SpritePass&) = delete;
    SpritePass& operator=(const SpritePass&) = delete;

    bool init(std::string& error);
    /// Draws the frame's sprites in view, at most `limit` of them (the nearest). Returns how many it drew.
    int draw(const RenderFrame& frame, int limit);

private:
    struct Instance {
        float positionSize[4];
        float colour[4];
        float stretchAngle[4];
        float kind;
    };
    /// Picks the sprites in view, nearest `limit`, and orders them far to near.
    void order(const RenderFrame& frame, int limit);

    gl::Program m_program;
    GLuint m_vao = 0, m_buffer = 0;
    GLsizeiptr m_capacity = 0;
    std::vector<std::pair<float, const Sprite*>> m_order;
    std::vector<Instance> m_instances;
};

} // namespace frontend
