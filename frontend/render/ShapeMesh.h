#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace frontend {

/// One vertex of a generated mesh. `shade` scales the object's colour (hub markings on a wheel, the rim of
/// a coin), so that one colour per object still shows a wheel spinning.
struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    float shade = 1;
};

/// Triangles wound counter-clockwise seen from the side their normals face.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

/// The shapes the renderer knows. Each fills the box [-0.5, 0.5]^3 of its own units, so an object's size
/// (m) scales it directly, except the capsule, whose caps reach y = ±1 so that a size of (1, 2, 1) is round.
enum class Shape { Box, Sphere, Cylinder, Capsule, Plane, Ramp, Wheel, Coin, Arrow, Water, Count };

/// The shape by its scene name ("box", "sphere", "cylinder", "capsule", "plane", "ramp", "wheel", "coin",
/// "arrow", "water"); false for a name it does not know.
bool shapeFromName(std::string_view name, Shape& out);
const char* shapeName(Shape shape);

/// How finely round shapes are built: the coarse level serves parts that look small from where the camera
/// is (a tree's crown far down the road), at a third of the triangles. `Long` is the fine level for a shape
/// stretched along its own Z axis (a water crossing as wide as the road and many times as long): the water's
/// grid keeps its rows along and has few across, so its cells stay near square; other shapes are as at Fine.
enum class MeshDetail { Fine, Coarse, Long };
constexpr int kMeshDetails = 3;
/// Cells each way of the fine water grid.
constexpr int kFineWaterCells = 48;
/// Cells across the long water grid (48 along it, as the fine square one has each way); a water shape is
/// drawn with it once it is this many times longer than wide, where its cells are at most twice as wide as long.
constexpr int kLongWaterAcross = 8;
constexpr float kLongWaterRatio = 3;

/// Builds a shape's mesh; shapes with only flat faces are the same at every detail.
MeshData makeShapeMesh(Shape shape, MeshDetail detail = MeshDetail::Fine);

} // namespace frontend
