#pragma once

namespace engine {
class GameObject;
}

namespace vehiclekit {

/// Plays a car's engine note at its engine speed: every AudioSource on the car's object or below it that
/// plays the "engine" clip gets the pitch scale rpm / AudioSource::kEngineClipRpm, kept within 0.3..3;
/// the car's other sounds keep scale 1.
void tuneEngineNote(engine::GameObject& car, float rpm);

} // namespace vehiclekit
