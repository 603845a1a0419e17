/*
 * Turns the world's components into a RenderFrame that the renderer can draw without touching the
 * world again. gatherScene empties the frame, then fills it in a fixed order: the view, the
 * lighting, the meshes with their halos, the particles. The order matters because the camera first
 * writes a fallback sky and fog, which a Sky, Light or Fog then overwrites in part. Colours go
 * through linear() on the way, so the frame holds linear light.
 */
#include "frontend/render/SceneGather.h"

#include <cmath>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"

namespace frontend {
namespace {

using engine::Vec3;

// Alpha is dropped here; drawItem carries it over separately, unconverted.
Vec3 linear(const engine::Colour& c) { return linearRgb(c.r, c.g, c.b); }

// Without a default label a compiler can warn when a new MeshShape has no case; a value outside
// the enum is drawn as a box.
Shape toShape(engine::MeshShape s) {
    switch (s) {
    case engine::MeshShape::Box: return Shape::Box;
    case engine::MeshShape::Sphere: return Shape::Sphere;
    case engine::MeshShape::Cylinder: return Shape::Cylinder;
    case engine::MeshShape::Capsule: return Shape::Capsule;
    case engine::MeshShape::Plane: return Shape::Plane;
    case engine::MeshShape::Ramp: return Shape::Ramp;
    case engine::MeshShape::Wheel: return Shape::Wheel;
    case engine::MeshShape::Coin: return Shape::Coin;
    case engine::MeshShape::Arrow: return Shape::Arrow;
    case engine::MeshShape::Water: return Shape::Water;
    }
    return Shape::Box;
}

// The downcast relies on findComponents returning only components of type T. The result still
// belongs to the world, and is null when none is enabled.
template <class T>
T* firstEnabled(const engine::World& world) {
    for (engine::Component* c : world.findComponents(typeid(T)))
        if (c->enabled()) return static_cast<T*>(c);
    return nullptr;
}

void gatherView(const engine::World& world, float aspect, RenderFrame& out) {
    auto cameras = engine::camerasInDrawOrder(world);
    // With no camera the view stays as gatherScene reset it, and valid is not set.
    if (cameras.empty()) return;
    const engine::Camera& cam = *cameras.back();
    const engine::GameObject& o = cam.gameObject();
    ViewSetup& v = out.view;
    v.eye = o.position();
    v.forward = o.forward();
    v.view = viewFromPose(v.eye, o.rotation());
    // A near plane of 0 would collapse the projection's depth, and a far plane at or before it
    // would divide by zero or turn depth round. Clips of 0 and 0 become 0.001 and 0.002.
    v.nearPlane = std::max(cam.nearClip, 0.001f);
    v.farPlane = std::max(cam.farClip, v.nearPlane * 2);
    v.fieldOfView = cam.fieldOfView;
    v.aspect = aspect;
    v.projection = glm::perspective(glm::radians(cam.fieldOfView), aspect, v.nearPlane, v.farPlane);
    v.valid = true;
    // Without a Sky the camera's clear colour is the sky; the fog ends at the far plane.
    out.environment.zenith = linear(cam.clearColour);
    const engine::Colour& c = cam.clearColour;
    // The horizon is the clear colour moved 45 % toward white before conversion: a channel of 0.2
    // becomes 0.2 + 0.8 * 0.45 = 0.56.
    out.environment.horizon = linearRgb(c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f);
    out.environment.fogStart = v.farPlane * 0.6f;
    out.environment.fogEnd = v.farPlane;
}

void gatherSky(const engine::Sky& sky, RenderFrame& out) {
    // The frame stores the way the light travels, the opposite of the direction to the sun.
    out.sun.direction = -sky.toSun();
    out.sun.colour = linear(sky.sunColour) * sky.sunIntensity;
    out.sun.shadows = sky.castShadows;
    Environment& e = out.environment;
    e.zenith = linear(sky.zenithColour);
    e.horizon = linear(sky.horizonColour);
    // The sky's light is mostly the blue overhead with some of the brighter haze; the ground throws back
    // its own colour, lit by the sun and the sky.
    e.skyLight = (e.zenith * 0.6f + e.horizon * 0.4f) * sky.ambient * 0.6f;
    // A sun below the horizon counts as 0, so the ground keeps its 0.15 base; at a height of 0.5
    // the factor is 0.15 + 0.125 = 0.275.
    const float sunUp = std::max(0.0f, sky.toSun().y);
    e.groundLight = linear(sky.groundColour) * sky.ambient * (0.15f + 0.25f * sunUp);
    e.cloudCover = sky.cloudCover;
    e.cloudSpeed = sky.cloudSpeed;
    e.hills = sky.hills;
}

// Sets the sun and ambient light only: zenith, horizon and fog range stay as the camera left them.
void gatherLight(const engine::Light& light, RenderFrame& out) {
    out.sun.direction = light.gameObject().forward();
    out.sun.colour = linear(light.colour) * light.intensity;
    out.sun.shadows = light.castShadows;
    out.environment.skyLight = linear(light.ambient);
    out.environment.groundLight = linear(light.ambient) * 0.55f;
}

void gatherLighting(const engine::World& world, RenderFrame& out) {
    const engine::Sky* sky = firstEnabled<engine::Sky>(world);
    if (sky) gatherSky(*sky, out);
    else if (auto* light = firstEnabled<engine::Light>(world)) gatherLight(*light, out);
    if (auto* fog = firstEnabled<engine::Fog>(world)) {
        // Fog fades toward the horizon colour, so with a Sky its own horizon is kept and the fog's
        // colour is ignored, which lets distant ground blend into the sky.
        if (!sky) out.environment.horizon = linear(fog->colour);
        out.environment.fogStart = fog->startDistance;
        // Keeps the fog's ramp longer than zero: a start of 50 with an end of 20 gives 50 to
        // 50.01.
        out.environment.fogEnd = std::max(fog->endDistance, fog->startDistance + 0.01f);
    }
}

/// Whether a blinking part is lit now: on for the first half of each flash.
float blinkState(float hz, double time) {
    if (hz <= 0) return 1;
    // At 2 Hz, 0.3 s gives phase 0.6, which is dark, and 0.6 s gives 1.2, whose fraction 0.2 is
    // lit. A rate of 0 or less means steadily lit.
    const double phase = time * static_cast<double>(hz);
    return phase - std::floor(phase) < 0.5 ? 1.0f : 0.0f;
}

DrawItem drawItem(const engine::MeshRenderer& m, double time) {
    DrawItem item;
    item.shape = toShape(m.shapeKind());
    const engine::Vec3 scale = shapeScale(item.shape, m.size);
    item.model = m.gameObject().localToWorld() * glm::scale(engine::Mat4(1), scale);
    item.colour = glm::vec4(linear(m.colour), m.colour.a);
    const engine::Material& material = m.materialKind();
    item.material = engine::materialIndex(material);
    // The two opacities multiply, so 0.5 and 0.5 give 0.25; gatherScene picks the opaque or
    // see-through list from the result.
    item.colour.w *= material.opacity;
    // A flat plane (the ground, as a rule) has nothing under it to shade: it only receives.
    item.castsShadow = m.castShadows && item.shape != Shape::Water && item.shape != Shape::Plane;
    item.light = blinkState(m.blink, time);
    // In the dark half of a blink an emissive part is shaded like any other.
    item.unshaded = m.emissive && item.light > 0;
    // The capsule's unit mesh is 2 high where the others are 1, which is why shapeScale halves its
    // height.
    const float reachY = item.shape == Shape::Capsule ? 2.0f : 1.0f;
    item.centre = engine::Vec3(item.model[3]);
    // Half the diagonal of the box spanned by the model's axes, whose lengths include any parent's
    // scale. A 3 × 4 × 12 box gives sqrt(169) / 2 = 6.5.
    item.radius = 0.5f * std::sqrt(glm::dot(Vec3(item.model[0]), Vec3(item.model[0])) +
                                   reachY * reachY * glm::dot(Vec3(item.model[1]), Vec3(item.model[1])) +
                                   glm::dot(Vec3(item.model[2]), Vec3(item.model[2])));
    return item;
}

/// The soft glow drawn around a part that shines.
void addHalo(const engine::MeshRenderer& m, const DrawItem& item, std::vector<Sprite>& out) {
    if (m.halo <= 0 || item.light <= 0 || !m.shines()) return;
    Sprite s;
    s.position = item.centre;
    s.size = m.halo;
    s.colour = glm::vec4(glm::vec3(item.colour) * linear(m.materialKind().colour), 0.55f);
    s.kind = engine::ParticleSprite::Glow;
    out.push_back(s);
}

} // namespace

// The inverse takes world points into the camera's frame and the scale then flips Z: a point 5 m
// ahead goes from z = 5 to z = -5. The flip mirrors space, so it also reverses the apparent
// winding of triangles.
engine::Mat4 viewFromPose(const Vec3& position, const engine::Quat& rotation) {
    engine::Mat4 world = glm::translate(engine::Mat4(1), position) * glm::mat4_cast(rotation);
    return glm::scale(engine::Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

// Flat shapes ignore size.y and keep a Y scale of 1, since 0 would leave a matrix with no inverse.
// A capsule of size (1, 2, 1) scales by (1, 1, 1).
Vec3 shapeScale(Shape shape, const Vec3& size) {
    switch (shape) {
    case Shape::Plane:
    case Shape::Water: return Vec3(size.x, 1, size.z);
    case Shape::Capsule: return Vec3(size.x, size.y / 2, size.z);
    default: return size;
    }
}

void gatherScene(const engine::World& world, float aspect, RenderFrame& out) {
    out.opaque.clear();
    out.transparent.clear();
    out.sprites.clear();
    // The same frame may be filled again and again, so these resets stop a removed camera, light
    // or fog from lingering.
    out.view = ViewSetup{};
    out.sun = SunLight{};
    out.environment = Environment{};
    gatherView(world, aspect, out);
    gatherLighting(world, out);
    const double time = world.time().unscaledTime();
    // Blinking uses the double: past 65536 s a float can only step by about 0.008 s.
    out.time = static_cast<float>(time);
    for (engine::Component* c : world.findComponents(typeid(engine::MeshRenderer))) {
        auto& m = static_cast<engine::MeshRenderer&>(*c);
        if (!m.enabled()) continue;
        DrawItem item = drawItem(m, time);
        addHalo(m, item, out.sprites);
        (item.colour.w < 0.999f ? out.transparent : out.opaque).push_back(item);
    }
    gatherParticles(world, out.sprites);
}

} // namespace frontend
