#pragma once
namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

struct LevelLayout;

/// Builds a laid-out level's objects under `level` (an object at the origin): the track's parts as static
/// colliders with meshes, and for each behaviour piece a copy of its prototype, the object of that name
/// under the scene's inactive root /LevelPieces. Everything is built under one inactive object, "Course",
/// and shown at once when complete. A copy that spans the track gets its trigger box's width (x) and length
/// (z) from the layout, its children "Left" and "Right" moved to the two edges and its child "Span"
/// stretched to match. A prototype the scene lacks is a debug-log line, and its pieces are left out.
/// Returns "Course".
engine::GameObject& buildLevel(engine::World& world, const LevelLayout& layout, engine::GameObject& level);

} // namespace game
