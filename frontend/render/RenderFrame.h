#pragma once
// What one frame of the 3D view draws, gathered from the scene (SceneGather) and drawn by the Renderer.
#include <vector>

#include "engine/math/Math.h"
#include "frontend/render/ShapeMesh.h"

namespace frontend {

/// One mesh to draw: a generated shape placed by `model` (shape units to world metres).
struct DrawItem {
    Shape shape = Shape::Box;
    engine::Mat4 model{1};
    glm::vec4 colour{1};
    bool castsShadow = true;
    bool emissive = false; ///< full colour, unshaded
};

/// The camera, in OpenGL's conventions (the view looks down -Z).
struct ViewSetup {
    engine::Mat4 view{1};
    engine::Mat4 projection{1};
    engine::Vec3 eye{0};
    engine::Vec3 forward{0, 0, 1};
    float farPlane = 1000; ///< m
    bool valid = false;    ///< false: no camera is enabled; only the sky is drawn
};

/// The sun: one directional light.
struct SunLight {
    engine::Vec3 direction = glm::normalize(engine::Vec3(-0.4f, -1, 0.3f)); ///< the way the light travels
    engine::Vec3 colour{1, 0.97f, 0.9f};
    float intensity = 1;
    engine::Vec3 ambient{0.35f, 0.4f, 0.5f}; ///< reaches every surface, shadowed or not
    bool shadows = true;
};

/// Sky gradient and linear distance fog; the sky's horizon is the fog's colour, so far objects meet it.
struct Environment {
    engine::Vec3 skyTop{0.3f, 0.55f, 0.9f};
    engine::Vec3 horizon{0.72f, 0.8f, 0.88f};
    float fogStart = 150; ///< m
    float fogEnd = 900;   ///< m
};

struct RenderFrame {
    ViewSetup view;
    SunLight sun;
    Environment environment;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent; ///< drawn after the opaque ones, far to near, blended
    float time = 0;                    ///< s, animates the water
};

} // namespace frontend
