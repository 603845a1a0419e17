#pragma once
namespace engine {
class World;
}

namespace game {
/// Connects the game's process-wide facades (analytics and the like) to the world's services.
/// The application calls it once after building the world, before the first scene loads.
void bindWorld(engine::World& world);
} // namespace game
