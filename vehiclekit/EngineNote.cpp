#include "vehiclekit/EngineNote.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace vehiclekit {

void tuneEngineNote(engine::GameObject& car, float rpm) {
    const float scale = std::clamp(rpm / engine::AudioSource::kEngineClipRpm, 0.3f, 3.0f);
    // Every step: through the world's few sounds rather than a walk over the car's objects and components.
    car.world().forEachComponent(typeid(engine::AudioSource), false, [&](engine::Component& c) {
        const engine::GameObject& o = c.gameObject();
        if (&o != &car && !o.isDescendantOf(&car)) return;
        auto& source = static_cast<engine::AudioSource&>(c);
        source.setPitchScale(source.clip == "engine" ? scale : 1.0f);
    });
}

} // namespace vehiclekit
