#include "vehiclekit/EngineNote.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace vehiclekit {

float engineNoteScale(float rpm, float notePitch) {
    const float scale = rpm / engine::AudioSource::kEngineClipRpm * notePitch;
    return std::isnan(scale) ? 1.0f : std::clamp(scale, 0.25f, 3.0f);
}

void tuneEngineNote(engine::GameObject& car, float rpm) {
    const float scale = engineNoteScale(rpm);
    for (engine::AudioSource* source : car.getComponentsInChildren<engine::AudioSource>(true))
        source->setPitchScale(source->clip == "engine" ? scale : 1.0f);
}

} // namespace vehiclekit
