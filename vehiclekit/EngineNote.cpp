/*
 * Sets the pitch scale of a car's sounds from its engine speed, gathering the sources again only
 * for another car or a changed structure.
 */
#include "vehiclekit/EngineNote.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/audio/AudioSource.h"

namespace vehiclekit {

void EngineNote::tune(engine::GameObject& car, float rpm) {
    const std::uint64_t structure = car.world().structureVersion();
    // m_car is compared but never dereferenced, so it may outlive the car.
    if (m_car != &car || m_structure != structure) {
        m_sources.clear();
        for (engine::AudioSource* source : car.getComponentsInChildren<engine::AudioSource>(true))
            m_sources.emplace_back(source);
        m_car = &car;
        m_structure = structure;
    }
    const float scale = std::clamp(rpm / engine::AudioSource::kEngineClipRpm, 0.3f, 3.0f);
    for (const auto& ref : m_sources)
        if (engine::AudioSource* source = ref.get()) source->setPitchScale(source->clip == "engine" ? scale : 1.0f);
}

} // namespace vehiclekit
