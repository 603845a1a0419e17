#include "frontend/render/SceneGather.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace frontend {
namespace {

using engine::Vec3;

Vec3 rgb(const engine::Colour& c) { return Vec3(c.r, c.g, c.b); }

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

template <class T>
T* firstEnabled(const engine::World& world) {
    for (engine::Component* c : world.findComponents(typeid(T)))
        if (c->enabled()) return static_cast<T*>(c);
    return nullptr;
}

void gatherView(const engine::World& world, float aspect, RenderFrame& out) {
    auto cameras = engine::camerasInDrawOrder(world);
    if (cameras.empty()) return;
    const engine::Camera& cam = *cameras.back();
    const engine::GameObject& o = cam.gameObject();
    out.view.eye = o.position();
    out.view.forward = o.forward();
    out.view.view = viewFromPose(out.view.eye, o.rotation());
    const float nearClip = std::max(cam.nearClip, 0.001f);
    const float farClip = std::max(cam.farClip, nearClip * 2);
    out.view.projection = glm::perspective(glm::radians(cam.fieldOfView), aspect, nearClip, farClip);
    out.view.farPlane = farClip;
    out.view.valid = true;
    out.environment.skyTop = rgb(cam.clearColour);
    out.environment.horizon = glm::mix(rgb(cam.clearColour), Vec3(1), 0.45f);
    out.environment.fogStart = farClip * 0.6f;
    out.environment.fogEnd = farClip;
}

void gatherLightAndFog(const engine::World& world, RenderFrame& out) {
    if (auto* light = firstEnabled<engine::Light>(world)) {
        out.sun.direction = light->gameObject().forward();
        out.sun.colour = rgb(light->colour);
        out.sun.intensity = light->intensity;
        out.sun.ambient = rgb(light->ambient);
        out.sun.shadows = light->castShadows;
    }
    if (auto* fog = firstEnabled<engine::Fog>(world)) {
        out.environment.horizon = rgb(fog->colour);
        out.environment.fogStart = fog->startDistance;
        out.environment.fogEnd = std::max(fog->endDistance, fog->startDistance + 0.01f);
    }
}

} // namespace

engine::Mat4 viewFromPose(const Vec3& position, const engine::Quat& rotation) {
    engine::Mat4 world = glm::translate(engine::Mat4(1), position) * glm::mat4_cast(rotation);
    return glm::scale(engine::Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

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
    out.view = ViewSetup{};
    out.sun = SunLight{};
    out.environment = Environment{};
    gatherView(world, aspect, out);
    gatherLightAndFog(world, out);
    out.time = static_cast<float>(world.time().unscaledTime());
    for (engine::Component* c : world.findComponents(typeid(engine::MeshRenderer))) {
        auto& m = static_cast<engine::MeshRenderer&>(*c);
        if (!m.enabled()) continue;
        DrawItem item;
        item.shape = toShape(m.shapeKind());
        item.model = m.gameObject().localToWorld() * glm::scale(engine::Mat4(1), shapeScale(item.shape, m.size));
        item.colour = glm::vec4(m.colour.r, m.colour.g, m.colour.b, m.colour.a);
        // A flat plane (the ground, as a rule) has nothing under it to shade: it only receives.
        item.castsShadow = m.castShadows && item.shape != Shape::Water && item.shape != Shape::Plane;
        item.emissive = m.emissive;
        if (item.shape == Shape::Water) item.colour.w = std::min(item.colour.w, 0.8f);
        (item.colour.w < 0.999f ? out.transparent : out.opaque).push_back(item);
    }
}

} // namespace frontend
