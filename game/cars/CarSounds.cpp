// The car's sounds: its engine's note pitched for the car's weight and kind, its tyres' squeal and the thump
// of its impacts, played by the vehicle package's VehicleSounds.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneExpansion.h"
#include "game/cars/CarBuild.h"
#include "game/cars/CarDesign.h"
#include "game/cars/CarFittings.h"
#include "vehiclekit/VehicleSounds.h"

namespace game::cars {

namespace {
constexpr float kEngineVolume = 0.5f;
constexpr float kImpactVolume = 0.9f;
constexpr float kNoteMass = 1250; ///< kg: a car this heavy plays the engine clip at its own pitch
/// Styles built around an engine that revs high and sounds it.
constexpr std::array<std::string_view, 6> kHighRevving{"sports", "supercar", "formula", "roadster", "concept", "coupe"};

engine::AudioSource& addSource(engine::SceneExpansion& x, const char* name, const std::string& clip, float volume) {
    auto& source = x.addComponent<engine::AudioSource>(x.addChild(x.object(), name));
    source.clip = clip;
    source.setVolume(volume);
    return source;
}
} // namespace

float engineNotePitch(const CarDesign& d) {
    // A lighter car has a smaller engine with a busier note; a truck's is slow and deep.
    float pitch = std::pow(kNoteMass / std::max(d.mass, 100.0f), 0.45f);
    if (std::find(kHighRevving.begin(), kHighRevving.end(), d.style) != kHighRevving.end()) pitch *= 1.15f;
    else if (d.style == "muscle") pitch *= 0.92f; // a big slow-turning engine for its weight
    return std::clamp(pitch, 0.6f, 1.3f);
}

void fitCarSounds(engine::SceneExpansion& x, const CarDesign& d, const CarFittings* shared) {
    // An unknown clip is the fittings' load error, reported there once for all the cars.
    if (!shared || !engine::isAudioClip(shared->engineSound)) return;
    auto& engine = addSource(x, "EngineSound", shared->engineSound, kEngineVolume);
    engine.loop = true;
    engine.playOnAwake = true; // from the moment the car comes into play
    auto& skid = addSource(x, "SkidSound", "skid", 0);
    skid.loop = true;
    auto& sounds = x.addComponent<vehiclekit::VehicleSounds>(x.object());
    sounds.engine = &engine;
    sounds.skid = &skid;
    sounds.impact = &addSource(x, "ImpactSound", "thump", kImpactVolume);
    sounds.notePitch = engineNotePitch(d);
}

} // namespace game::cars
