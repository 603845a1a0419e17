#include "vehiclekit/EngineNote.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace vehiclekit {

void tuneEngineNote(engine::GameObject& car, float rpm) {
    const float scale = std::clamp(rpm / engine::AudioSource::kEngineClipRpm, 0.3f, 3.0f);
    for (engine::AudioSource* source : car.getComponentsInChildren<engine::AudioSource>(true))
        source->setPitchScale(source->clip == "engine" ? scale : 1.0f);
}

} // namespace vehiclekit
