// The generated shapes: every triangle faces the way its normals say, and each shape fills its unit box.
#include <gtest/gtest.h>

#include "frontend/render/SceneGather.h"
#include "frontend/render/ShapeMesh.h"

namespace frontendtest {
namespace {

using engine::Vec3;
using frontend::Shape;

TEST(Meshes, EveryShapeIsWoundOutwardAndFillsItsBox) {
    for (int s = 0; s < static_cast<int>(Shape::Count); ++s) {
        const Shape shape = static_cast<Shape>(s);
        frontend::MeshData m = frontend::makeShapeMesh(shape);
        ASSERT_FALSE(m.indices.empty()) << frontend::shapeName(shape);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        Vec3 lo(1e9f), hi(-1e9f);
        for (auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1, 1e-3) << frontend::shapeName(shape);
        }
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& c = m.vertices[m.indices[i + 2]];
            Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(glm::length(face), 0) << frontend::shapeName(shape) << " triangle " << i / 3 << " has no area";
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0)
                << frontend::shapeName(shape) << " triangle " << i / 3 << " faces inward";
        }
        const float yReach = shape == Shape::Capsule ? 1.0f : 0.5f;
        const bool flat = shape == Shape::Plane || shape == Shape::Water;
        EXPECT_NEAR(lo.x, -0.5f, 1e-3) << frontend::shapeName(shape);
        EXPECT_NEAR(hi.x, 0.5f, 1e-3) << frontend::shapeName(shape);
        EXPECT_NEAR(lo.z, -0.5f, 1e-3) << frontend::shapeName(shape);
        EXPECT_NEAR(hi.z, 0.5f, 1e-3) << frontend::shapeName(shape);
        EXPECT_NEAR(hi.y, flat ? 0.0f : yReach, 1e-3) << frontend::shapeName(shape);
        EXPECT_NEAR(lo.y, flat ? 0.0f : -yReach, 1e-3) << frontend::shapeName(shape);
    }
}

TEST(Meshes, NamesMatchTheSceneNames) {
    for (const char* name :
         {"box", "sphere", "cylinder", "capsule", "plane", "ramp", "wheel", "coin", "arrow", "water"}) {
        Shape s;
        ASSERT_TRUE(frontend::shapeFromName(name, s)) << name;
        EXPECT_STREQ(frontend::shapeName(s), name);
    }
    Shape s;
    EXPECT_FALSE(frontend::shapeFromName("teapot", s));
}

TEST(Meshes, TheViewLooksAlongTheCamerasForward) {
    // A camera at the origin turned 90 degrees right looks along +X: a point ahead is in front (negative z
    // in OpenGL's view space) and a point to its right lands on the right (positive x).
    const engine::Mat4 view = frontend::viewFromPose(Vec3(0), engine::quatFromEulerDegrees(Vec3(0, 90, 0)));
    const glm::vec4 ahead = view * glm::vec4(10, 0, 0, 1);
    const glm::vec4 right = view * glm::vec4(10, 0, -3, 1);
    EXPECT_NEAR(ahead.z, -10, 1e-4);
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_GT(right.x, 0);
    // A capsule's mesh reaches y = ±1, so half its size's height fills it.
    EXPECT_EQ(frontend::shapeScale(Shape::Capsule, Vec3(1, 2, 1)), Vec3(1, 1, 1));
    EXPECT_EQ(frontend::shapeScale(Shape::Plane, Vec3(4, 9, 6)), Vec3(4, 1, 6));
}

} // namespace
} // namespace frontendtest
