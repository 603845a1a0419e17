// The engine note keeps the car's sounds between steps: a sound added to the car, or taken off it, while
// the car drives must be seen at the next step all the same.
#include "engine/audio/AudioSource.h"
#include "tests/vehicle/ProvingGround.h"

namespace vehicle_test {
namespace {

engine::AudioSource& sound(engine::GameObject& on, const char* clip) {
    auto& s = on.addComponent<engine::AudioSource>();
    s.clip = clip;
    return s;
}

TEST_F(ProvingGround, TheEngineNoteFollowsTheCarsSoundsAsTheyComeAndGo) {
    ASSERT_TRUE(loaded);
    const float rpm = engine::AudioSource::kEngineClipRpm;
    engine::GameObject& bonnet = world->createObject("Bonnet", car);
    engine::AudioSource& first = sound(bonnet, "engine");
    controller->engineRpm = 2 * rpm;
    drive(0.02f);
    EXPECT_FLOAT_EQ(first.pitchScale(), 2);

    engine::GameObject& exhaust = world->createObject("Exhaust", car);
    engine::AudioSource& added = sound(exhaust, "engine");
    engine::AudioSource& horn = sound(exhaust, "click");
    horn.setPitchScale(0.5f);
    controller->engineRpm = 1.5f * rpm;
    drive(0.02f);
    EXPECT_FLOAT_EQ(added.pitchScale(), 1.5f) << "a sound added while the car drives";
    EXPECT_FLOAT_EQ(horn.pitchScale(), 1) << "the car's other sounds at their own pitch";

    bonnet.setParent(nullptr); // off the car: it keeps the scale it had
    world->destroyImmediate(exhaust);
    controller->engineRpm = 0.5f * rpm;
    drive(0.02f);
    EXPECT_FLOAT_EQ(first.pitchScale(), 1.5f);
    bonnet.setParent(car);
    controller->engineRpm = 0.5f * rpm; // the note takes the rpm as the step begins
    drive(0.02f);
    EXPECT_FLOAT_EQ(first.pitchScale(), 0.5f) << "and back on it, it follows again";
}

} // namespace
} // namespace vehicle_test
