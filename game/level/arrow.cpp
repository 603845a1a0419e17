#include "game/level/arrow.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

namespace {
constexpr double kRefresh = 0.2; ///< s of game time between target refreshes
constexpr float kTurnRate = 50;  ///< slerp factor per second of game time; a full turn at 50 frames/s or fewer

float squaredDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
} // namespace

void arrow::reflect(engine::TypeBuilder<arrow>& t) { t.field("target", &arrow::target); }

void arrow::onStart() {
    invokeRepeating("find", kRefresh, kRefresh, [this] { find(); });
}

void arrow::find() { target = world().findWithTag("SavePoint1"); }

void arrow::onUpdate() {
    if (!target) return;
    std::vector<engine::GameObject*> candidates = world().findAllWithTag("SavePoint1");
    if (candidates.empty()) candidates = world().findAllWithTag("Flag");
    const engine::Vec3 p = gameObject().position();
    float best = std::numeric_limits<float>::infinity();
    // Each nearer candidate turns the arrow in turn, so it ends turned toward the nearest; the first listed
    // wins a tie.
    for (engine::GameObject* c : candidates) {
        const float d = squaredDistance(c->position(), p);
        if (!(d < best)) continue;
        best = d;
        turnToward(*c);
    }
}

void arrow::turnToward(const engine::GameObject& candidate) {
    const engine::Vec3 a = gameObject().position();
    const engine::Vec3 c = candidate.position();
    const engine::Vec3 flat(c.x - a.x, 0, c.z - a.z);
    if (flat.x == 0 && flat.z == 0) return; // straight above or below: no heading to turn to
    const engine::Quat wanted = engine::quatLookRotation(flat);
    const float factor = std::min(1.0f, world().time().deltaTime() * kTurnRate);
    gameObject().setRotation(engine::slerpClamped(gameObject().rotation(), wanted, factor));
}

} // namespace game
