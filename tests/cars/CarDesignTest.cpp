// Car descriptions in scene files: the references every car shares, written once, reach each car, and a bad
// description is a load error at its line, object and field.
#include <cmath>

#include "CarWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/player_Car.h"

namespace cartest {
namespace {

/// A scene with a health bar, two cameras, two parking images, an arrow, a chase camera and drive controls,
/// and cars under a CarFittings that names them.
std::string sharedScene(const std::string& fittings, const std::string& cars) {
    return R"js({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Health", "components": [{"type": "Slider"}]},
    {"name": "Fill", "components": [{"type": "Image"}]},
    {"name": "Parked", "components": [{"type": "Image"}]},
    {"name": "DrivePanel"}]},
  {"name": "DriveCam", "components": [{"type": "Camera"}]},
  {"name": "StuntCam", "components": [{"type": "Camera"}]},
  {"name": "Arrow"},
  {"name": "Cars", "components": [{"type": "CarFittings", "fields": {)js" +
           fittings + R"js(}}], "children": [
)js" + cars +
           "]}]}";
}

// Fifteen speeds, the number of levels the fittings accept. This text spans three lines, so a
// scene built with it has its cars further down than the scenes with one-line fittings.
const char* kFittings = R"js("carhealth": "/Canvas/Health", "anicam": "/StuntCam", "orgcam": "/DriveCam",
    "parkingimage1": "/Canvas/Fill", "parkingimage2": "/Canvas/Parked", "arrow": "/Arrow", "drivecam": "/DriveCam",
    "drivecanvas": "/Canvas/DrivePanel", "speed": [50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64])js";

TEST(CarDesignTest, ReferencesWrittenOnceOnTheFittingsReachEveryCar) {
    CarWorld w;
    const std::string cars = R"js(
    {"name": "Car0", "active": false, "components": [{"type": "CarDesign"}]},
    {"name": "Car1", "active": false, "components": [{"type": "CarDesign", "fields": {
      "style": "amphibian", "size": [2, 2, 4.8], "wheelSize": 0.8, "specialty": "amphibious"}}]})js";
    // build() returns the load's diagnostics, so an empty list means a clean load. ASSERT stops
    // the test here, as the lookups below would follow null pointers in a scene that was not
    // installed.
    ASSERT_EQ(w.build(sharedScene(kFittings, cars)), std::vector<std::string>{});
    auto* health = w.world->findPath("/Canvas/Health")->getComponent<engine::Slider>();
    auto* driveCam = w.world->findPath("/DriveCam");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        engine::GameObject& car = w.car(i);
        auto* record = car.getComponent<game::player_Car>();
        // Compares addresses, so the car must hold the very component on the canvas, not merely
        // one of the same type.
        EXPECT_EQ(record->carhealth.get(), health);
        EXPECT_EQ(record->anicam.get(), w.world->findPath("/StuntCam")->getComponent<engine::Camera>());
        EXPECT_EQ(record->orgcam.get(), driveCam->getComponent<engine::Camera>());
        EXPECT_EQ(record->parkingimage2.get(), w.world->findPath("/Canvas/Parked")->getComponent<engine::Image>());
        // The shared speeds are still scaled for each car: a first speed of 50 at a pace of 1.1
        // becomes 55.
        EXPECT_EQ(record->speed.front(), std::lround(50 * w.design(i).levelPace())) << "the fittings' level speeds";
        auto* deadly = car.getComponent<game::waterstunts1>();
        EXPECT_EQ(deadly->drivecam.get(), driveCam);
        EXPECT_EQ(deadly->drivecanvas.get(), w.world->findPath("/Canvas/DrivePanel"));
        EXPECT_EQ(deadly->arrow.get(), w.world->findPath("/Arrow"));
    }
    // Car1 is the one described as amphibious, so it has this second component, which must receive
    // the shared arrow as well.
    ASSERT_NE(w.car(1).getComponent<game::waterstunts>(), nullptr);
    EXPECT_EQ(w.car(1).getComponent<game::waterstunts>()->arrow.get(), w.world->findPath("/Arrow"));
}

struct BadCar {
    const char* what;
    const char* fittings;
    const char* fields;                ///< of Car0's CarDesign, on line 12 of the scene
    std::vector<std::string> expected; ///< each a whole diagnostic, or its start followed by "*"
};
// GoogleTest finds this function through the type's namespace and prints the case's name in its
// messages, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const BadCar& c, std::ostream* os) { *os << c.what; }

const BadCar kBadCars[] = {
    {"an unknown body style",
     "",
     R"js("style": "boat")js",
     {"scenes/T.json:12: /Cars/Car0: CarDesign.style: unknown body style \"boat\" (one of hatch, city, sedan,*"}},
    {"a mass out of its range",
     "",
     R"js("mass": 50)js",
     {"scenes/T.json:12: /Cars/Car0: CarDesign.mass: 50 is outside the range 100..20000"}},
    {"a body too small",
     "",
     R"js("size": [0.5, 1.2, 3])js",
     {"scenes/T.json:12: /Cars/Car0: CarDesign.size: expects width 0.8..3.2, height 0.7..4.5 and length 2..10 (m)"}},
    {"wheels too big for the body",
     "",
     R"js("size": [1.7, 1.4, 2.2], "wheelSize": 1.6)js",
     {"scenes/T.json:12: /Cars/Car0: CarDesign.wheelSize: wheels this big touch each other on a body this short"}},
    {"driven wheels that do not exist",
     "",
     R"js("drive": "four")js",
     {"scenes/T.json:12: /Cars/Car0: CarDesign.drive: expects \"front\", \"rear\" or \"all\", got \"four\""}},
    {"an unknown extra",
     "",
     R"js("extras": ["spoiler", "jetpack"])js",
     {"scenes/T.json:12: /Cars/Car0: CarDesign.extras: unknown extra \"jetpack\" (one of spoiler, wing,*"}},
    {"a shared reference to nothing, once for all the cars",
     R"js("carhealth": "/Canvas/Gone")js",
     R"js("grip": 2)js",
     {"scenes/T.json:10: /Cars: CarFittings.carhealth: no object at /Canvas/Gone"}},
    {"an engine sound the game does not have",
     R"js("engineSound": "engin")js",
     R"js("grip": 2)js",
     {"scenes/T.json:10: /Cars: CarFittings.engineSound: unknown clip 'engin' (engine, click, coin, checkpoint, "
      "alarm, countdown, splash, menu_music, drive_music, skid, thump)"}},
    {"level speeds for too few levels",
     R"js("speed": [100, 120])js",
     R"js("grip": 2)js",
     {"scenes/T.json:10: /Cars: CarFittings.speed: expects 15 elements, got 2"}},
};

class BadCarTest : public testing::TestWithParam<BadCar> {};

TEST_P(BadCarTest, IsALoadErrorWhereTheFileSaysIt) {
    CarWorld w;
    const std::string cars =
        std::string(R"js(    {"name": "Car0", "active": false, "components": [{"type": "CarDesign", "fields": {
      )js") +
        GetParam().fields + R"js(}}]},
    {"name": "Car1", "active": false, "components": [{"type": "CarDesign"}]})js";
    const std::vector<std::string> got = w.build(sharedScene(GetParam().fittings, cars));
    // The count is checked first: it makes the indexing below valid and catches an extra
    // diagnostic, such as a shared fault reported twice.
    ASSERT_EQ(got.size(), GetParam().expected.size()) << testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        const std::string& want = GetParam().expected[i];
        // A trailing "*" is cut off and the rest compared as a prefix, so long lists of allowed
        // names need not be written out. Without it the whole line has to match.
        if (want.ends_with("*")) EXPECT_TRUE(got[i].starts_with(want.substr(0, want.size() - 1))) << got[i];
        else EXPECT_EQ(got[i], want);
    }
    // Looks for the parent of the cars, which is valid in itself when only a car's field is wrong.
    // Its absence shows that one bad field keeps the rest of the scene out too.
    EXPECT_EQ(w.world->findPath("/Cars"), nullptr) << "nothing of a bad scene is installed";
}
// Makes a separate test of each row, so one failing description does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, BadCarTest, testing::ValuesIn(kBadCars));

} // namespace
} // namespace cartest
