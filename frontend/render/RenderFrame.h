#pragma once
// What one frame of the 3D view draws, gathered from the scene (SceneGather) and drawn by the Renderer.
// Colours here are linear light (the scene's sRGB colours squared); the renderer turns the result back.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/ParticleSettings.h"
#include "frontend/render/ShapeMesh.h"

namespace frontend {

/// One mesh to draw: a generated shape placed by `model` (shape units to world metres).
struct DrawItem {
    Shape shape = Shape::Box;
    engine::Mat4 model{1};
    glm::vec4 colour{1}; ///< linear tint; alpha below 1 is see-through
    int material = 0;    ///< index into engine::materialLibrary()
    bool castsShadow = true;
    bool unshaded = false;  ///< full colour, no light or shade (the MeshRenderer's emissive flag, while lit)
    float light = 1;        ///< 0..1, how much of its own light a shining part gives now (blinking parts flash)
    engine::Vec3 centre{0}; ///< m, of the sphere around it (for culling)
    float radius = 0;       ///< m
};

/// One billboard of the particle pass: a particle, or the halo around a shining part.
struct Sprite {
    engine::Vec3 position{0}; ///< m, world
    float size = 1;           ///< m wide
    glm::vec4 colour{1};      ///< linear; alpha covers (soft, flake) or scales the added light (glow, spark)
    engine::Vec3 stretch{0};  ///< m, a spark's streak (its motion over a short time), world
    float angle = 0;          ///< rad, turn about the view axis
    engine::ParticleSprite kind = engine::ParticleSprite::Soft;
};

/// The camera, in OpenGL's conventions (the view looks down -Z).
struct ViewSetup {
    engine::Mat4 view{1};
    engine::Mat4 projection{1};
    engine::Vec3 eye{0};
    engine::Vec3 forward{0, 0, 1};
    float fieldOfView = 60; ///< degrees, vertical
    float aspect = 1;       ///< width / height
    float nearPlane = 0.3f; ///< m
    float farPlane = 1000;  ///< m
    bool valid = false;     ///< false: no camera is enabled; only the sky is drawn
};

/// The sun: one directional light.
struct SunLight {
    engine::Vec3 direction = glm::normalize(engine::Vec3(-0.4f, -1, 0.3f)); ///< the way the light travels
    engine::Vec3 colour{1, 0.94f, 0.81f};                                   ///< times its intensity
    bool shadows = true;
};

/// The sky, its light on every surface, and the distance fog that fades far surfaces into it.
struct Environment {
    engine::Vec3 zenith{0.09f, 0.3f, 0.81f};
    engine::Vec3 horizon{0.52f, 0.64f, 0.77f};   ///< also the fog's colour, so far surfaces meet the sky
    engine::Vec3 skyLight{0.2f, 0.25f, 0.33f};   ///< the sky's light on surfaces facing up
    engine::Vec3 groundLight{0.1f, 0.1f, 0.09f}; ///< light thrown up from the ground onto surfaces facing down
    float cloudCover = 0;                        ///< 0..1
    float cloudSpeed = 6;                        ///< m/s
    float hills = 0;                             ///< 0..1
    float fogStart = 150;                        ///< m
    float fogEnd = 900;                          ///< m
};

struct RenderFrame {
    ViewSetup view;
    SunLight sun;
    Environment environment;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent; ///< drawn after the opaque ones, far to near, blended
    std::vector<Sprite> sprites;       ///< particles and halos, drawn last
    float time = 0;                    ///< s of real time, animates water and clouds
};

/// An sRGB colour as linear light (gamma 2, which the renderer's output undoes exactly).
inline engine::Vec3 linearRgb(float r, float g, float b) { return engine::Vec3(r * r, g * g, b * b); }

} // namespace frontend
