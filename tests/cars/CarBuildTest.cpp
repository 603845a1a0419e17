// The 27 cars as the scene loads them: every part in place on each, standing still where they are put
// down, driving off under throttle and turning both ways.
#include <algorithm>
#include <cmath>
#include <set>

#include "CarWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/cars/CarFittings.h"
#include "game/cars/CarTrials.h"
#include "game/core/PhysicsLayers.h"
#include "game/level/Pplayer.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/BodyLean.h"
#include "game/vehicle/CarDamage.h"
#include "game/vehicle/CarEffects.h"
#include "game/vehicle/HandleTyreGrip.h"
#include "game/vehicle/player_Car.h"
#include "game/vehicle/rotationset.h"
#include "game/vehicle/tirerotation.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace cartest {
namespace {

class CarBuildTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the cars
    // without checking the load again. GoogleTest builds a new fixture for each test, so each one
    // starts from freshly loaded cars.
    void SetUp() override { ASSERT_TRUE(w.load("CarTestTrack")); }
    CarWorld w;
};

const char* kWheelNames[] = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
const char* kSensorTags[] = {"front", "back", "left", "right"};

// An ASSERT in a helper leaves only the helper. The calling test notes the failure and goes on
// with its other checks of the same car.
void expectWheels(engine::GameObject& car) {
    for (const char* name : kWheelNames) {
        engine::GameObject* wheel = car.findChild(name);
        ASSERT_NE(wheel, nullptr) << name;
        auto* vw = wheel->getComponent<vehiclekit::VehicleWheel>();
        ASSERT_NE(vw, nullptr) << name;
        ASSERT_NE(vw->visual.get(), nullptr) << name;
        EXPECT_EQ(vw->visual->name(), "Tyre");
        // Steering has to match the name: true for the two wheels whose names start with "Front"
        // and false for the two rear ones.
        EXPECT_EQ(vw->steer, std::string(name).starts_with("Front")) << name;
    }
}

void expectSensors(engine::GameObject& car) {
    for (const char* tag : kSensorTags) {
        engine::GameObject* sensor = nullptr;
        // Looks at direct children only, so a sensor placed deeper in the car is not found.
        for (auto& child : car.children())
            if (child->compareTag(tag)) sensor = child.get();
        ASSERT_NE(sensor, nullptr) << tag;
        auto* trigger = sensor->getComponent<physics::BoxCollider>();
        ASSERT_NE(trigger, nullptr) << tag;
        EXPECT_TRUE(trigger->isTrigger()) << tag;
        EXPECT_EQ(trigger->layer(), game::kParkingSensorLayer) << tag;
        // The mask is a set of layer bits, so the layer number is shifted into place: layer 5, for
        // instance, would give 32. Being equal to that one bit rules out every other layer.
        EXPECT_EQ(trigger->mask(), 1 << game::kParkingSensorLayer) << tag << ": it meets the bay's side volumes only";
    }
}

/// The driving rules: the stunt controller on the four wheels, tyre grip waiting for a grip zone, the damage
/// model, the spike rule with its hidden blast, and the water tyres' spinners.
void expectRules(engine::GameObject& car, const game::CarDesign& d) {
    auto* stunts = car.getComponent<game::rotationset>();
    ASSERT_NE(stunts, nullptr);
    // Loops over the addresses of the reference fields so that each is tested for null before one
    // of them is followed below.
    for (auto* wheel :
         {&stunts->FrontLeftWheel, &stunts->FrontRightWheel, &stunts->RearLeftWheel, &stunts->RearRightWheel})
        ASSERT_NE(wheel->get(), nullptr);
    EXPECT_EQ(stunts->RearRightWheel->gameObject().name(), "RearRightWheel");
    // The downforce scales with the car's own mass: a design of 1000 kg should give 3500, with a
    // tolerance of 1 for float rounding.
    EXPECT_NEAR(stunts->downforce, 3.5f * d.mass, 1) << "0.2 g at 100 km/h";
    auto* grip = car.getComponent<game::HandleTyreGrip>();
    ASSERT_NE(grip, nullptr);
    EXPECT_FALSE(grip->enabled()) << "a grip zone turns it on";
    EXPECT_EQ(grip->tireGrip, stunts->tireGrip);
    EXPECT_NE(car.getComponent<game::CarDamage>(), nullptr);
    auto* spikes = car.getComponent<game::Pplayer>();
    ASSERT_NE(spikes, nullptr);
    ASSERT_NE(spikes->blastobj.get(), nullptr);
    EXPECT_FALSE(spikes->blastobj->activeSelf());
    EXPECT_TRUE(spikes->blastobj->isDescendantOf(&car)) << "each car's own blast";
    const auto spinners = car.getComponentsInChildren<game::tirerotation>(true);
    ASSERT_EQ(spinners.size(), 4u);
    // Each spinner has to point at this car's controller and splashes. One wired to another car
    // would pass a null check but not this comparison.
    for (auto* spin : spinners) {
        EXPECT_EQ(spin->ins.get(), car.getComponent<vehiclekit::VehicleController>());
        EXPECT_EQ(spin->splashes.get(), car.findChild("Splashes"));
    }
}

void expectWaterDriving(engine::GameObject& car, const game::CarDesign& d) {
    // waterstunts1 is expected on every car, switched off, while waterstunts is checked at the end
    // to be there exactly when the design is amphibious.
    auto* deadly = car.getComponent<game::waterstunts1>();
    ASSERT_NE(deadly, nullptr);
    EXPECT_FALSE(deadly->enabled()) << "Deadly Tracks turns it on";
    ASSERT_EQ(deadly->tire2off.size(), 4u);
    ASSERT_EQ(deadly->tire2on.size(), 4u);
    // The two lists run in parallel: the land tyres in tire2off and the hidden water tyres in
    // tire2on, four of each.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(deadly->tire2off[i].get(), nullptr);
        EXPECT_EQ(deadly->tire2off[i]->gameObject().name(), "Tyre");
        ASSERT_NE(deadly->tire2on[i].get(), nullptr);
        EXPECT_FALSE(deadly->tire2on[i]->activeSelf()) << "water tyres hidden on land";
    }
    // The field is whole, so the design's top speed is rounded to the nearest number, not cut off:
    // 180.6 would give 181.
    EXPECT_EQ(deadly->speedinland, static_cast<int>(std::lround(d.topSpeed)));
    EXPECT_GT(deadly->speedinwater, 0);
    ASSERT_NE(deadly->splashes.get(), nullptr);
    EXPECT_FALSE(deadly->splashes->activeSelf());
    EXPECT_EQ(car.getComponent<game::waterstunts>() != nullptr, d.amphibious());
}

/// The body in paint and shining lamps, rubber tyres on chrome rims, and the car's effects; whether the
/// body has glass (open cars have none).
bool expectLook(engine::GameObject& car) {
    std::set<std::string> materials;
    bool halo = false;
    for (auto& part : car.findChild("Body")->children()) {
        const auto* mesh = part->getComponent<engine::MeshRenderer>();
        materials.insert(mesh->material());
        // Adds up over all the parts, so one lamp with a halo is enough; other "light" parts may
        // have none.
        halo = halo || (mesh->material() == "light" && mesh->halo > 0);
    }
    for (const char* m : {"paint", "light"}) EXPECT_TRUE(materials.count(m)) << m;
    EXPECT_TRUE(halo) << "a lamp with its halo";
    engine::GameObject* tyre = car.findChild("FrontLeftWheel")->findChild("Tyre");
    EXPECT_EQ(tyre->getComponent<engine::MeshRenderer>()->material(), "rubber");
    EXPECT_EQ(tyre->findChild("Rim")->getComponent<engine::MeshRenderer>()->material(), "chrome");
    const auto* effects = car.getComponent<game::CarEffects>();
    if (!effects) {
        // This helper returns bool, so ASSERT cannot be used in it. The early return avoids
        // following a null pointer, and the car then counts as one without glass.
        ADD_FAILURE() << "no CarEffects";
        return false;
    }
    EXPECT_EQ(effects->smoke.size(), 4u);
    for (const auto& smoke : effects->smoke) EXPECT_EQ(smoke->preset(), "tyre_smoke");
    EXPECT_EQ(effects->sparks->preset(), "sparks");
    EXPECT_EQ(effects->flame->preset(), "nos_flame");
    const auto* lean = car.getComponent<game::BodyLean>();
    EXPECT_TRUE(lean && lean->body.get() == car.findChild("Body"));
    return materials.count("glass") > 0;
}

TEST_F(CarBuildTest, EveryCarCarriesItsPartsFromLoadOnWhileInactive) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_EQ(w.log.lines().size(), 0u) << w.log.lines().front().text;
    int amphibious = 0, glazed = 0;
    for (int i = 0; i < kCars; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        engine::GameObject& car = w.car(i);
        const game::CarDesign& d = w.design(i);
        // The cars have not been activated at this point, so all that is checked below must have
        // been built during the load.
        EXPECT_FALSE(car.activeSelf());
        EXPECT_EQ(car.tag(), "Player");
        EXPECT_NE(car.getComponent<physics::Rigidbody>(), nullptr);
        EXPECT_NE(car.getComponent<physics::BoxCollider>(), nullptr) << "the root's collider is the body";
        EXPECT_NE(car.getComponent<vehiclekit::VehicleController>(), nullptr);
        expectWheels(car);
        expectSensors(car);
        expectRules(car, d);
        expectWaterDriving(car, d);
        // The bool adds 1 or 0, which makes this a count of the cars with glass.
        glazed += expectLook(car);
        amphibious += d.amphibious();
        // A body of many parts, each findable by its own path.
        engine::GameObject* body = car.findChild("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_GE(body->childCount(), 12);
        std::set<std::string> names;
        // insert() reports false for a name already in the set. Two parts with the same name would
        // share one path, and a lookup by path could not tell them apart.
        for (auto& part : body->children()) EXPECT_TRUE(names.insert(part->name()).second) << part->name();
        EXPECT_GT(d.statTopSpeed, 0);
        EXPECT_GT(d.statAcceleration, 0);
        EXPECT_GT(d.statGrip, 0);
    }
    EXPECT_GE(amphibious, 2);
    EXPECT_GE(glazed, kCars - 3) << "every car but the open ones has glass";
}

TEST_F(CarBuildTest, PerLevelTopSpeedsRiseWithTheLevelsAndWithTheCar) {
    for (int i = 0; i < kCars; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        auto* record = w.car(i).getComponent<game::player_Car>();
        ASSERT_NE(record, nullptr);
        // The two tables differ in length, 15 levels and 16. The last entry of the longer one is
        // left out of the order check below, so it may be lower than the one before it.
        ASSERT_EQ(record->speed.size(), 15u);
        ASSERT_EQ(record->speed1.size(), 16u);
        EXPECT_TRUE(std::is_sorted(record->speed.begin(), record->speed.end()));
        EXPECT_TRUE(std::is_sorted(record->speed1.begin(), record->speed1.end() - 1)) << "the bonus level aside";
    }
    // The slowest cars run a level at its own speed, the fastest 15 % quicker.
    auto* slow = w.car(0).getComponent<game::player_Car>();
    auto* fast = w.car(25).getComponent<game::player_Car>();
    // Exact equality with the base tables means that the pace of this car is 1 and rounding
    // changes nothing.
    EXPECT_EQ(slow->speed, game::CarFittings::kMegaRampsSpeeds);
    EXPECT_EQ(slow->speed1, game::CarFittings::kImpossibleTracksSpeeds);
    const float pace = w.design(25).levelPace();
    EXPECT_NEAR(pace, 1.15f, 1e-5f);
    // Each level speed is multiplied by the pace and rounded: at 1.15 a base speed of 120 becomes
    // 138. One entry from each table is enough to show that both are scaled.
    EXPECT_EQ(fast->speed.back(), std::lround(game::CarFittings::kMegaRampsSpeeds.back() * pace));
    EXPECT_EQ(fast->speed1.front(), std::lround(game::CarFittings::kImpossibleTracksSpeeds.front() * pace));
}

TEST_F(CarBuildTest, EveryCarPutDownAMetreUpSettlesOnItsWheelsAndStandsStill) {
    for (int i = 0; i < kCars; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        engine::GameObject& car = w.car(i);
        game::CarTrials trials(*w.world, car);
        trials.placeAt(engine::Vec3(0, 0, 0), 0); // 1 s
        // 100 more steps with no throttle, brake or steering. At 0.02 s a step, the rate by which
        // 750 steps make 15 s in the driving test, that is 2 s for leftover movement to die out or
        // show itself.
        for (int k = 0; k < 100; ++k) trials.step(0, 0, 0);
        auto* controller = car.getComponent<vehiclekit::VehicleController>();
        const engine::Vec3 at = car.position();
        // The car may sink by 1 to 8 cm. Less would mean that it has not settled, more that the
        // suspension gives way too far.
        EXPECT_GT(at.y, 0.92f) << "a few centimetres down from 1 m";
        EXPECT_LT(at.y, 0.99f);
        EXPECT_LT(std::hypot(at.x, at.z), 0.02f);
        EXPECT_GT(car.up().y, 0.999f);
        EXPECT_LT(controller->currentSpeed, 0.05f);
        for (auto* wheel : controller->wheels()) EXPECT_TRUE(wheel->isGrounded) << wheel->gameObject().name();
        // The body clears the road.
        auto* body = car.getComponent<physics::BoxCollider>();
        // The underside of the box is its centre less half its height. With the car at 0.95, a
        // centre of 0 and a height of 1.2 it lies at 0.35 m. The box's tilt can be ignored since
        // the car was just found upright.
        EXPECT_GT(at.y + body->center().y - body->size().y / 2, 0.08f);
        // The next car is put down on the same spot, so this one has to be out of the way first.
        car.setActive(false);
    }
}

/// Degrees the car's heading turned from +z, positive to the right.
float headingDegrees(const engine::GameObject& car) {
    // With x first, atan2 measures from +z towards +x: a forward of (0, 0, 1) gives 0 and (1, 0,
    // 0) gives 90.
    const engine::Vec3 f = car.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(CarBuildTest, EveryCarDrivesAHundredMetresUnderThrottleAndTurnsBothWays) {
    const engine::Vec3 lane = w.world->findPath("/StraightStart")->position();
    for (int i = 0; i < kCars; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        engine::GameObject& car = w.car(i);
        game::CarTrials trials(*w.world, car);
        trials.placeAt(lane, 0);
        int frames = 0;
        // Ends as soon as the car is 100 m along +z. Otherwise it stops at 750 steps, so a count
        // that reaches 750 means the distance was not covered in time.
        for (; frames < 750 && car.position().z < lane.z + 100; ++frames) trials.step(1, 0, 0);
        EXPECT_LT(frames, 750) << "100 m within 15 s";
        EXPECT_LT(std::abs(car.position().x - lane.x), 2.0f) << "straight on";
        EXPECT_GT(car.up().y, 0.98f);
        for (float steer : {-1.0f, 1.0f}) {
            // Each direction starts again from the same place and heading, so the left turn does
            // not affect the right one.
            trials.placeAt(lane, 0);
            float turned = 0, last = headingDegrees(car);
            for (int k = 0; k < 200; ++k) {
                trials.step(0.5f, 0, steer);
                const float now = headingDegrees(car);
                // Adds the change of each step, brought into -180 to 180. Going from 179 to -179
                // is a difference of -358, which becomes +2. Comparing only the first and last
                // headings would misread a car that turns through more than half a circle.
                turned += std::remainder(now - last, 360.0f);
                last = now;
            }
            // Multiplying by the steering sign lets one check serve both ways: -1 times -60 is 60,
            // which passes, while a car turning the wrong way gives a negative number.
            EXPECT_GT(steer * turned, 45) << "steer " << steer;
            EXPECT_GT(car.up().y, 0.98f);
        }
        // The controls are released before the car is switched off, and the lane is then free for
        // the next one.
        trials.stop();
        car.setActive(false);
    }
}

} // namespace
} // namespace cartest
