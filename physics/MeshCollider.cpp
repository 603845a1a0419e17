#include "physics/MeshCollider.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "physics/detail/ShapeDesc.h"

namespace physics {

void MeshCollider::reflect(engine::TypeBuilder<MeshCollider>& t) {
    t.inherit<Collider>();
    t.property("shape", &MeshCollider::shape, &MeshCollider::setShape);
    t.property("size", &MeshCollider::size, &MeshCollider::setSize);
    t.field("vertices", &MeshCollider::m_vertices);
    t.field("triangles", &MeshCollider::m_triangles);
}

void MeshCollider::setShape(const std::string& shape) {
    m_shape = shape;
    shapeChanged();
}

void MeshCollider::setSize(const engine::Vec3& size) {
    m_size = size;
    shapeChanged();
}

void MeshCollider::setVertices(const std::vector<engine::Vec3>& vertices) {
    m_vertices = vertices;
    shapeChanged();
}

void MeshCollider::setTriangles(const std::vector<int>& triangles) {
    m_triangles = triangles;
    shapeChanged();
}

namespace {
constexpr float kRampSkirt = 0.25f; ///< m of the ramp's solid below its drawn bottom face
} // namespace

void rampTriangles(const engine::Vec3& size, std::vector<engine::Vec3>& vertices, std::vector<int>& indices) {
    const float x = size.x / 2, y = size.y / 2, z = size.z / 2;
    vertices = {{-x, -y, -z}, {x, -y, -z}, {-x, -y, z}, {x, -y, z}, {-x, y, z}, {x, y, z}};
    indices = {
        0, 4, 1, 1, 4, 5, // the slope, from the low edge up to the top edge
        2, 3, 4, 3, 5, 4, // the vertical back face
        0, 2, 4, 1, 5, 3, // the two sides
        0, 1, 2, 1, 3, 2, // the bottom
    };
}

void MeshCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Mesh;
    if (m_shape == "ramp") {
        // One solid wedge, with a skirt under its foot: the solid's rounded edges (its collision margin) then
        // fall below whatever the ramp stands on, and a wheel or a body meets the slope where it is drawn.
        rampTriangles(m_size, out.vertices, out.indices);
        const float x = m_size.x / 2, y = m_size.y / 2 + kRampSkirt, z = m_size.z / 2;
        out.vertices.insert(out.vertices.end(), {{-x, -y, -z}, {x, -y, -z}, {-x, -y, z}, {x, -y, z}});
        out.convex = true;
    } else {
        out.vertices = m_vertices;
        out.indices = m_triangles;
    }
}

std::vector<engine::FieldProblem> MeshCollider::problems() const {
    if (m_shape == "ramp") {
        for (int i = 0; i < 3; ++i)
            if (!(std::isfinite(m_size[i]) && m_size[i] > 0))
                return {{"size", "every side of the ramp must be above 0 (m)"}};
        return {};
    }
    if (m_shape != "mesh") return {{"shape", "unknown shape \"" + m_shape + "\" (known: \"mesh\", \"ramp\")"}};
    if (m_triangles.empty()) return {{"triangles", "a mesh needs at least one triangle (three vertex indices)"}};
    if (m_triangles.size() % 3 != 0) return {{"triangles", "must hold three vertex indices per triangle"}};
    const int count = static_cast<int>(m_vertices.size());
    for (int index : m_triangles)
        if (index < 0 || index >= count)
            return {{"triangles",
                     "index " + std::to_string(index) + " names no vertex (there are " + std::to_string(count) + ")"}};
    for (const engine::Vec3& v : m_vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return {{"vertices", "every vertex must be a finite point"}};
    return {};
}

} // namespace physics
