#pragma once

namespace engine {
class GameObject;
}

namespace vehiclekit {

/// The pitch scale of an engine clip at engine speed rpm: rpm / AudioSource::kEngineClipRpm times the car's own
/// notePitch (above 1 a smaller, busier engine, below 1 a bigger one), kept within 0.25..3.
float engineNoteScale(float rpm, float notePitch = 1);

/// Plays the engine note of a car without VehicleSounds at its engine speed: every AudioSource on the car's
/// object or below it that plays the "engine" clip gets the pitch scale engineNoteScale(rpm); the car's other
/// sounds keep scale 1.
void tuneEngineNote(engine::GameObject& car, float rpm);

} // namespace vehiclekit
