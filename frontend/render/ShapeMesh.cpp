/*
 * Builds the renderer's unit-sized meshes on the CPU and maps shapes to and from their scene
 * names. makeShapeMesh picks a builder and how finely it divides; the flat faces of solids go
 * through flatTriangle, while curved surfaces and grids index shared vertices through
 * sharedTriangle. Both take the winding from the normals, so a builder may list corners in either
 * direction. Nothing is kept between calls.
 */
#include "frontend/render/ShapeMesh.h"

#include <array>
#include <cmath>

namespace frontend {
namespace {

using engine::Vec3;
constexpr float kPi = 3.14159265358979f;

// Indexed by the enum's value, so the order must be Shape's own. A shape added to the enum without
// a name here still compiles, but leaves a null pointer in the last slot for shapeFromName to
// compare with.
constexpr std::array<const char*, static_cast<size_t>(Shape::Count)> kNames = {
    "box", "sphere", "cylinder", "capsule", "plane", "ramp", "wheel", "coin", "arrow", "water"};

/// Appends a triangle of fresh vertices with one flat normal, wound to face that normal.
void flatTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, float shade = 1) {
    if (glm::dot(glm::cross(b - a, c - a), normal) < 0) std::swap(b, c);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, shade});
    m.vertices.push_back({b, normal, shade});
    m.vertices.push_back({c, normal, shade});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// The corners must follow the outline, since the split runs from a to c; either direction round
// will do.
void flatQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, float shade = 1) {
    flatTriangle(m, a, b, c, normal, shade);
    flatTriangle(m, a, c, d, normal, shade);
}

/// Adds indices for a triangle of shared vertices, wound to face their averaged normal.
void sharedTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    // Rows that meet at a pole make triangles with no area: leave them out.
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The length is twice the triangle's area. At a pole cos gives a tiny radius rather than
    // exactly zero, hence a threshold instead of a comparison with zero.
    if (glm::length(face) < 1e-7f) return;
    Vec3 n = va.normal + vb.normal + vc.normal;
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

MeshData box() {
    MeshData m;
    for (int axis = 0; axis < 3; ++axis)
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = s;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vec3 c = n * 0.5f;
            flatQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    return m;
}

/// A grid of shared vertices over latitude rows; `profile` gives (radius, y, normal) for a row.
template <class Profile>
MeshData lathe(int rows, int segments, Profile profile) {
    MeshData m;
    // rows and segments count gaps, so there is one more line of vertices each way. The last
    // column repeats the first one's place, which lets each quad use column s + 1 without
    // wrapping.
    for (int r = 0; r <= rows; ++r) {
        auto [radius, y, ny] = profile(r);
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 dir(std::cos(a), 0, std::sin(a));
            // The horizontal part gets the length that makes a unit vector together with ny; the
            // max keeps the root real should rounding take ny past 1.
            Vec3 n = glm::normalize(dir * std::sqrt(std::max(0.0f, 1 - ny * ny)) + Vec3(0, ny, 0));
            m.vertices.push_back({dir * radius + Vec3(0, y, 0), n, 1});
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t i = r * stride + s;
            // The quad is split from i + 1 to i + stride. Above a bottom pole i and i + 1
            // coincide, so sharedTriangle drops this triangle and keeps the next; below a top pole
            // it is the other way round.
            sharedTriangle(m, i, i + stride, i + 1);
            sharedTriangle(m, i + 1, i + stride, i + stride + 1);
        }
    return m;
}

struct Ring {
    float radius, y, ny;
};

MeshData sphere(int rows, int segments) {
    return lathe(rows, segments, [&](int r) {
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rows) - kPi / 2;
        return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi)};
    });
}

MeshData capsule(int half, int segments) {
    // Two hemispheres of radius 0.5 around a cylinder from y = -0.5 to 0.5.
    return lathe(2 * half + 1, segments, [&](int r) {
        // The equator's row is used twice, once for each hemisphere, and the band between the two
        // is the straight wall. With half = 6, r = 6 and r = 7 both give k = 6 and phi = 0, at y =
        // -0.5 and y = 0.5.
        bool top = r > half;
        int k = top ? r - 1 : r;
        float phi = kPi * static_cast<float>(k) / static_cast<float>(2 * half) - kPi / 2;
        return Ring{0.5f * std::cos(phi), 0.5f * std::sin(phi) + (top ? 0.5f : -0.5f), std::sin(phi)};
    });
}

/// A disc cap of a cylinder along `axis`, in sectors; every `stripe`th sector is drawn at `stripeShade`.
void disc(MeshData& m, int segments, int axis, float at, int stripe, float stripeShade, float rimShade) {
    Vec3 n(0);
    n[axis] = at > 0 ? 1.0f : -1.0f;
    auto point = [&](float radius, int s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vec3 p(0);
        p[axis] = at;
        p[(axis + 1) % 3] = radius * std::cos(a);
        p[(axis + 2) % 3] = radius * std::sin(a);
        return p;
    };
    Vec3 centre = n * std::abs(at);
    for (int s = 0; s < segments; ++s) {
        // A stripe of 0 means none; testing it first also keeps the remainder from dividing by
        // zero. Stripes colour only the hub, inside radius 0.35; the ring outside it takes
        // rimShade.
        float shade = stripe > 0 && s % stripe == 0 ? stripeShade : 1;
        flatTriangle(m, centre, point(0.35f, s), point(0.35f, s + 1), n, shade);
        flatQuad(m, point(0.35f, s), point(0.5f, s), point(0.5f, s + 1), point(0.35f, s + 1), n, rimShade);
    }
}

/// A cylinder of radius 0.5 and length 1 along `axis` (0 x, 1 y, 2 z).
MeshData cylinder(int axis, int segments, int stripe, float stripeShade, float rimShade, float sideShade) {
    MeshData m;
    for (int s = 0; s < segments; ++s) {
        auto dir = [&](int k) {
            float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
            Vec3 d(0);
            d[(axis + 1) % 3] = std::cos(a);
            d[(axis + 2) % 3] = std::sin(a);
            return d;
        };
        Vec3 d0 = dir(s), d1 = dir(s + 1), along(0);
        along[axis] = 0.5f;
        // Each side piece has four vertices of its own, yet the wall still shades as round:
        // neighbouring pieces have the same radial normal where they meet.
        auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({d0 * 0.5f - along, d0, sideShade});
        m.vertices.push_back({d1 * 0.5f - along, d1, sideShade});
        m.vertices.push_back({d1 * 0.5f + along, d1, sideShade});
        m.vertices.push_back({d0 * 0.5f + along, d0, sideShade});
        sharedTriangle(m, base, base + 1, base + 2);
        sharedTriangle(m, base, base + 2, base + 3);
    }
    disc(m, segments, axis, 0.5f, stripe, stripeShade, rimShade);
    disc(m, segments, axis, -0.5f, stripe, stripeShade, rimShade);
    return m;
}

// A sheet at y = 0 facing +Y, one unit square, with x running fastest in the vertex order. Both
// counts must be at least 1, as they are divisors. grid(8, 48) gives 9 * 49 = 441 vertices and 768
// triangles.
MeshData grid(int across, int along) {
    MeshData m;
    for (int z = 0; z <= along; ++z)
        for (int x = 0; x <= across; ++x)
            m.vertices.push_back({Vec3(static_cast<float>(x) / static_cast<float>(across) - 0.5f, 0,
                                       static_cast<float>(z) / static_cast<float>(along) - 0.5f),
                                  Vec3(0, 1, 0), 1});
    const auto stride = static_cast<std::uint32_t>(across + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(along); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(across); ++x) {
            std::uint32_t i = z * stride + x;
            sharedTriangle(m, i, i + 1, i + stride + 1);
            sharedTriangle(m, i, i + stride + 1, i + stride);
        }
    return m;
}

MeshData ramp() {
    // Rises along +Z: the low edge at z = -0.5, the high edge at z = 0.5, y from -0.5 to 0.5.
    MeshData m;
    Vec3 a(-0.5f, -0.5f, -0.5f), b(0.5f, -0.5f, -0.5f), c(0.5f, -0.5f, 0.5f), d(-0.5f, -0.5f, 0.5f);
    Vec3 e(-0.5f, 0.5f, 0.5f), f(0.5f, 0.5f, 0.5f);
    flatQuad(m, a, b, c, d, Vec3(0, -1, 0));
    flatQuad(m, d, c, f, e, Vec3(0, 0, 1));
    // In the ramp's own units the slope runs along (0, 1, 1), and (0, 1, -1) is at right angles to
    // it. The wedge has no height at z = -0.5, so there is no face there.
    flatQuad(m, a, b, f, e, glm::normalize(Vec3(0, 1, -1)));
    flatTriangle(m, a, d, e, Vec3(-1, 0, 0));
    flatTriangle(m, b, c, f, Vec3(1, 0, 0));
    return m;
}

MeshData arrow() {
    // Points along +Z in the XZ plane, as thick as the box in Y.
    std::array<Vec3, 7> outline = {Vec3(-0.2f, 0, -0.5f), Vec3(0.2f, 0, -0.5f), Vec3(0.2f, 0, 0.05f),
                                   Vec3(0.5f, 0, 0.05f),  Vec3(0, 0, 0.5f),     Vec3(-0.5f, 0, 0.05f),
                                   Vec3(-0.2f, 0, 0.05f)};
    MeshData m;
    const Vec3 up(0, 0.5f, 0);
    for (float s : {-1.0f, 1.0f}) {
        Vec3 n(0, s, 0), h = up * s;
        // The outline is concave, so it is cut into a shaft (corners 0, 1, 2, 6) and a head (3, 4,
        // 5).
        flatQuad(m, outline[0] + h, outline[1] + h, outline[2] + h, outline[6] + h, n);
        flatTriangle(m, outline[3] + h, outline[4] + h, outline[5] + h, n);
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec3 p = outline[i], q = outline[(i + 1) % outline.size()];
        Vec3 n = glm::normalize(glm::cross(q - p, Vec3(0, 1, 0)));
        if (glm::dot(n, (p + q) * 0.5f - Vec3(0, 0, 0.05f)) < 0) n = -n;
        flatQuad(m, p - up, q - up, q + up, p + up, n, 0.8f);
    }
    return m;
}

} // namespace

bool shapeFromName(std::string_view name, Shape& out) {
    // The match is exact, case included; out is left as it was when the name is unknown.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            out = static_cast<Shape>(i);
            return true;
        }
    return false;
}

// The shape must be below Count: the index is not checked.
const char* shapeName(Shape shape) { return kNames[static_cast<size_t>(shape)]; }

MeshData makeShapeMesh(Shape shape, MeshDetail detail) {
    const bool fine = detail != MeshDetail::Coarse;
    const int round = fine ? 24 : 12;
    switch (shape) {
    case Shape::Box: return box();
    case Shape::Sphere: return fine ? sphere(14, 24) : sphere(7, 12);
    case Shape::Cylinder: return cylinder(1, round, 0, 1, 1, 1);
    case Shape::Capsule: return fine ? capsule(6, 20) : capsule(3, 10);
    case Shape::Plane: return grid(1, 1);
    case Shape::Ramp: return ramp();
    // 24 sectors with every 4th lit, or 12 with every 2nd: six spokes at either level.
    case Shape::Wheel: return cylinder(0, round, fine ? 4 : 2, 2.2f, 0.8f, 1); // light spokes show the spin
    case Shape::Coin: return cylinder(2, round, 0, 1, 0.75f, 0.85f);
    case Shape::Arrow: return arrow();
    // Waves a few metres long need vertices about a metre apart where the camera is close.
    case Shape::Water:
        // On a crossing six times as long as wide, the 8 by 48 cells come out square.
        return detail == MeshDetail::Long ? grid(kLongWaterAcross, kFineWaterCells)
                                          : grid(fine ? kFineWaterCells : 16, fine ? kFineWaterCells : 16);
    case Shape::Count: break;
    }
    return box();
}

} // namespace frontend
