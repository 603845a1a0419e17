// The particles of the scene's emitters as billboards for the particle pass.
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "frontend/render/SceneGather.h"

namespace frontend {
namespace {

/// How long a spark's streak is: the way it travels in this long (s).
constexpr float kSparkStreak = 0.035f;

void addEmitter(const engine::ParticleEmitter& e, std::vector<Sprite>& out) {
    const engine::GameObject& o = e.gameObject();
    // Particles in the emitter's own axes follow its position and turn, not its scale.
    const engine::Quat rotation = e.worldSpace ? engine::Quat(1, 0, 0, 0) : o.rotation();
    const engine::Vec3 origin = e.worldSpace ? engine::Vec3(0) : o.position();
    for (const engine::Particle& p : e.particles()) {
        const engine::Colour c = e.colourOf(p);
        if (c.a <= 0.002f) continue;
        Sprite s;
        s.position = origin + rotation * p.position;
        s.size = e.sizeOf(p);
        s.colour = glm::vec4(linearRgb(c.r, c.g, c.b), c.a);
        s.angle = p.angle;
        s.kind = e.sprite;
        if (e.sprite == engine::ParticleSprite::Spark) s.stretch = rotation * p.velocity * kSparkStreak;
        out.push_back(s);
    }
}

} // namespace

void gatherParticles(const engine::World& world, std::vector<Sprite>& out) {
    for (engine::Component* c : world.findComponents(typeid(engine::ParticleEmitter))) {
        auto& e = static_cast<engine::ParticleEmitter&>(*c);
        if (e.enabled()) addEmitter(e, out);
    }
}

} // namespace frontend
