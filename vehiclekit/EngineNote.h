#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace vehiclekit {

/// Plays a car's engine note at its engine speed: every AudioSource on the car's object or below it that
/// plays the "engine" clip gets the pitch scale rpm / AudioSource::kEngineClipRpm, kept within 0.3..3;
/// the car's other sounds keep scale 1. It keeps the car's sounds between steps and looks for them again
/// only when the world's components or hierarchy have changed.
class EngineNote {
public:
    void tune(engine::GameObject& car, float rpm);

private:
    std::vector<engine::Ref<engine::AudioSource>> m_sources;
    const engine::GameObject* m_car = nullptr;
    std::uint64_t m_structure = 0; ///< the world's structureVersion when m_sources was gathered
};

} // namespace vehiclekit
