/*
 * Turns the shape and material names written for a drawn part into an enum value and a library
 * entry. The shape stays text and is looked up on each query, while the material is looked up
 * once, when its name is set. An unknown name is kept as written so that validate can return it
 * and onCreate can log it; the getters meanwhile fall back to a box or to a default material.
 */
#include "engine/render/MeshRenderer.h"

#include <array>
#include <utility>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {

namespace {
// meshShapeNames lists these names by hand, so a shape added here has to be added there too.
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

std::string unknownMaterial(const std::string& name) {
    return "unknown material '" + name + "' (" + materialNames() + ")";
}
} // namespace

std::optional<MeshShape> meshShapeFromName(std::string_view name) {
    for (auto& [n, shape] : kShapes)
        if (n == name) return shape;
    return std::nullopt;
}

const char* meshShapeNames() { return "box, sphere, cylinder, capsule, plane, ramp, wheel, coin, arrow, water"; }

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
    t.field("shape", &MeshRenderer::shape);
    t.field("size", &MeshRenderer::size);
    t.field("colour", &MeshRenderer::colour);
    t.field("emissive", &MeshRenderer::emissive);
    t.field("castShadows", &MeshRenderer::castShadows);
    t.property("material", &MeshRenderer::material, &MeshRenderer::setMaterial);
    t.field("blink", &MeshRenderer::blink).range(0, 30);
    t.field("halo", &MeshRenderer::halo).range(0, 100);
    t.validate(&MeshRenderer::validate);
}

// An unknown name leaves m_material null, so materialKind falls back. Before the object is
// attached and active nothing is logged here.
void MeshRenderer::setMaterial(std::string name) {
    m_materialName = std::move(name);
    m_material = m_materialName.empty() ? nullptr : findMaterial(m_materialName);
    if (!m_material && !m_materialName.empty() && attached() && gameObject().activeInHierarchy())
        world().log().error(gameObject().path() + ": MeshRenderer.material: " + unknownMaterial(m_materialName));
}

const Material& MeshRenderer::materialKind() const {
    if (m_material) return *m_material;
    // Looked up on first use and kept. The dereference relies on the library holding an entry
    // named "water".
    static const Material& water = *findMaterial("water");
    // The library's first entry is the default, so the order of its entries matters.
    return shapeKind() == MeshShape::Water ? water : materialLibrary().front();
}

bool MeshRenderer::shines() const { return emissive || materialKind().emission > 0; }

std::vector<FieldProblem> MeshRenderer::validate() const {
    std::vector<FieldProblem> problems;
    if (!meshShapeFromName(shape))
        problems.push_back({"shape", "unknown shape '" + shape + "' (" + meshShapeNames() + ")"});
    if (!m_material && !m_materialName.empty()) problems.push_back({"material", unknownMaterial(m_materialName)});
    return problems;
}

// Makes the same checks as validate but writes to the log, which covers a material named before
// the part was attached.
void MeshRenderer::onCreate() {
    if (!meshShapeFromName(shape))
        world().log().error(gameObject().path() + ": MeshRenderer.shape: unknown shape '" + shape + "' (" +
                            meshShapeNames() + ")");
    if (!m_material && !m_materialName.empty())
        world().log().error(gameObject().path() + ": MeshRenderer.material: " + unknownMaterial(m_materialName));
}

} // namespace engine
