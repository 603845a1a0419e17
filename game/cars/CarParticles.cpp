// The particles every car throws off (tyre smoke at each wheel's contact, sparks under the body, the NOS
// flame at the exhaust and the spray of the splashes, run by the root's CarEffects) and its body's lean.
#include <array>
#include <string>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneExpansion.h"
#include "game/cars/CarBuild.h"
#include "game/vehicle/BodyLean.h"
#include "game/vehicle/CarEffects.h"

namespace game::cars {

using engine::Vec3;

namespace {

engine::ParticleEmitter& addEmitter(engine::SceneExpansion& x, engine::GameObject& under, const std::string& name,
                                    Vec3 at, const char* preset) {
    engine::GameObject& o = x.addChild(under, name);
    o.setLocalPosition(rootLocal(at));
    auto& e = x.addComponent<engine::ParticleEmitter>(o);
    e.setPreset(preset);
    e.emitting = false; // the car's effects start and stop it
    return e;
}

} // namespace

void fitCarEffects(engine::SceneExpansion& x, const CarFrame& f) {
    auto& effects = x.addComponent<CarEffects>(x.object());
    // In the order of the car's wheels: front left, front right, rear left, rear right.
    const std::array<Vec3, 4> contacts = {Vec3(-f.track, 0.05f, f.frontAxle), Vec3(f.track, 0.05f, f.frontAxle),
                                          Vec3(-f.track, 0.05f, f.rearAxle), Vec3(f.track, 0.05f, f.rearAxle)};
    for (std::size_t i = 0; i < contacts.size(); ++i)
        effects.smoke.emplace_back(
            &addEmitter(x, x.object(), "TyreSmoke" + std::to_string(i), contacts[i], "tyre_smoke"));
    effects.sparks = &addEmitter(x, x.object(), "Sparks", Vec3(0, f.underside, f.front() * 0.5f), "sparks");
    effects.flame = &addEmitter(x, x.object(), "NosFlame", Vec3(0, f.underside + 0.15f, f.rear() - 0.05f), "nos_flame");
    x.addComponent<BodyLean>(x.object()).body = x.object().findChild("Body");
}

void addSpray(engine::SceneExpansion& x, engine::GameObject& splashes, const std::string& name, Vec3 at) {
    // Bursts as the car meets the water and streams while it drives through.
    auto& spray = addEmitter(x, splashes, name, at, "splash");
    spray.emitting = true;
    spray.rate = 20;
    spray.burst = 15;
    spray.burstOnEnable = true;
}

} // namespace game::cars
