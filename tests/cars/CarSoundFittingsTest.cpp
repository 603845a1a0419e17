// Every car of the garage sounds as its kind: its engine's note (a small car's higher than a truck's), its
// tyres' squeal and its impacts' thump, once the fittings name the engine's sound; a showroom stays silent.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "CarWorld.h"
#include "engine/audio/AudioSource.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleSounds.h"

namespace cartest {
namespace {

// Puts the shipped cars into a headless world and checks the audio sources each one ends up with.
// The first test splices the car list under a root whose CarFittings names an engine sound,
// gathers one note pitch per car, ranks them, and then plays one car for a frame. The second loads
// a scene and expects neither audio sources nor VehicleSounds. The constants index both the cars
// and the gathered pitches.
constexpr int kCity = 1, kSedan = 2, kTruck = 15, kFormula = 24;

// Gives null both when the child is absent and when it carries no AudioSource, so callers check
// before dereferencing.
const engine::AudioSource* sourceOn(engine::GameObject& car, const char* child) {
    engine::GameObject* o = car.findChild(child);
    return o ? o->getComponent<engine::AudioSource>() : nullptr;
}

/// The garage's cars as content/cars/CarModle.json writes them: the objects of its list.
std::string garageCars() {
    std::ifstream in(std::string(STUNTFALL_CONTENT) + "/cars/CarModle.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto open = text.find('['), close = text.rfind(']');
    // For "[{a},{b}]" open is 0 and close is 8, so the 7 characters "{a},{b}" come back. Searching
    // for the last bracket keeps nested arrays whole. An empty text gives npos twice, and npos <
    // npos is false, so the result is empty.
    return open < close && close != std::string::npos ? text.substr(open + 1, close - open - 1) : "";
}

TEST(CarSoundFittingsTest, EveryCarSoundsAfterItsKind) {
    CarWorld w;
    // The root must be called "Cars", because car(i) looks up "/Cars/Car" plus the index.
    ASSERT_EQ(w.build(R"js({"objects": [{"name": "Cars", "position": [0, 1, 0],
      "components": [{"type": "CarFittings", "fields": {"engineSound": "engine"}}], "children": [)js" +
                      garageCars() + "]}]}"),
              std::vector<std::string>{});
    // One pitch is added per turn and a failed ASSERT leaves the test, so further down notes[i]
    // belongs to car i.
    std::vector<float> notes;
    for (int i = 0; i < kCars; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        engine::GameObject& car = w.car(i);
        auto* sounds = car.getComponent<vehiclekit::VehicleSounds>();
        ASSERT_NE(sounds, nullptr);
        const engine::AudioSource* engine = sourceOn(car, "EngineSound");
        const engine::AudioSource* skid = sourceOn(car, "SkidSound");
        const engine::AudioSource* impact = sourceOn(car, "ImpactSound");
        ASSERT_TRUE(engine && skid && impact);
        EXPECT_EQ(sounds->engine.get(), engine);
        EXPECT_EQ(sounds->skid.get(), skid);
        EXPECT_EQ(sounds->impact.get(), impact);
        EXPECT_TRUE(engine->clip == "engine" && engine->loop && engine->playOnAwake);
        EXPECT_TRUE(skid->clip == "skid" && skid->loop && !skid->playOnAwake);
        EXPECT_EQ(impact->clip, "thump");
        EXPECT_GT(impact->volume(), 0.5f);
        notes.push_back(sounds->notePitch);
    }
    EXPECT_GT(notes[kCity], notes[kSedan]) << "a small car's engine sings higher";
    EXPECT_GT(notes[kSedan], notes[kTruck]);
    // Comparing values rather than positions lets another car tie with the extreme.
    EXPECT_EQ(*std::max_element(notes.begin(), notes.end()), notes[kFormula]) << "the racing car's is highest";
    EXPECT_EQ(*std::min_element(notes.begin(), notes.end()), notes[kTruck]) << "the truck's is lowest";
    // With the small car at 1.25, the truck would have to stay below 1.0.
    EXPECT_LT(notes[kTruck], 0.8f * notes[kCity]) << "and far apart enough to hear";

    // In play, the note follows the car's revs at its own pitch.
    engine::GameObject& city = w.car(kCity);
    city.setActive(true);
    // The pitch and the revs are read after this same frame, with no tick between them, or the
    // equality below could not hold.
    w.world->frame(0.02);
    const engine::AudioSource& note = *sourceOn(city, "EngineSound");
    EXPECT_TRUE(note.isPlaying());
    const float rpm = city.getComponent<vehiclekit::VehicleController>()->engineRpm;
    // The ratio is clamped before it scales the note: revs at a tenth of the clip's still sound at
    // 0.3 of the car's pitch.
    EXPECT_FLOAT_EQ(note.pitch() * note.pitchScale(),
                    notes[kCity] * std::clamp(rpm / engine::AudioSource::kEngineClipRpm, 0.3f, 3.0f));
}

TEST(CarSoundFittingsTest, CarsWhoseFittingsNameNoEngineSoundAreSilent) {
    CarWorld w;
    ASSERT_TRUE(w.load("CarTestTrack"));
    for (int i = 0; i < kCars; ++i) {
        EXPECT_TRUE(w.car(i).getComponentsInChildren<engine::AudioSource>(true).empty()) << "car " << i;
        EXPECT_EQ(w.car(i).getComponent<vehiclekit::VehicleSounds>(), nullptr) << "car " << i;
    }
}

} // namespace
} // namespace cartest
