#pragma once
#include "frontend/render/RenderFrame.h"

namespace engine {
class World;
}

namespace frontend {

/// Reads what the scene's render models say into a RenderFrame: the enabled camera with the highest depth,
/// the first enabled Sky (else the first enabled Light) and Fog, every enabled MeshRenderer and
/// ParticleEmitter on an active object, and the halos of the parts that shine.
void gatherScene(const engine::World& world, float aspect, RenderFrame& out);

/// The OpenGL view of a camera at a world pose: the engine's +Z forward becomes OpenGL's -Z.
engine::Mat4 viewFromPose(const engine::Vec3& position, const engine::Quat& rotation);

/// How a shape's unit mesh is scaled to fill a MeshRenderer's size (m).
engine::Vec3 shapeScale(Shape shape, const engine::Vec3& size);

/// The particles of every enabled emitter on an active object, as sprites (ParticleGather.cpp).
void gatherParticles(const engine::World& world, std::vector<Sprite>& out);

} // namespace frontend
