#include "engine/render/MeshRenderer.h"

#include <array>
#include <utility>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("shape", &MeshRenderer::shape);
    t.field("size", &MeshRenderer::size);
    t.field("colour", &MeshRenderer::colour);
    t.field("emissive", &MeshRenderer::emissive);
    t.field("castShadows", &MeshRenderer::castShadows);
}

namespace {
constexpr std::array<std::pair<std::string_view, MeshShape>, 10> kShapes{{
    {"box", MeshShape::Box},
    {"sphere", MeshShape::Sphere},
    {"cylinder", MeshShape::Cylinder},
    {"capsule", MeshShape::Capsule},
    {"plane", MeshShape::Plane},
    {"ramp", MeshShape::Ramp},
    {"wheel", MeshShape::Wheel},
    {"coin", MeshShape::Coin},
    {"arrow", MeshShape::Arrow},
    {"water", MeshShape::Water},
}};
} // namespace

std::optional<MeshShape> meshShapeFromName(std::string_view name) {
    for (auto& [n, shape] : kShapes)
        if (n == name) return shape;
    return std::nullopt;
}

const char* meshShapeNames() { return "box, sphere, cylinder, capsule, plane, ramp, wheel, coin, arrow, water"; }

void MeshRenderer::onCreate() {
    if (!meshShapeFromName(shape))
        world().log().error(gameObject().path() + ": MeshRenderer.shape: unknown shape '" + shape + "' (" +
                            meshShapeNames() + ")");
}

} // namespace engine
