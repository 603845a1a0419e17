// The body styles: how each sits on its wheels, and the frame a description gives with one.
#include <array>

#include "game/cars/CarBody.h"
#include "game/cars/CarDesign.h"

namespace game::cars {

namespace {

// name, wheelbase, axle shift, underside, tyre out, suspension, sag, drag area, centre of mass, build
constexpr std::array kStyles = {
    CarStyle{"hatch", 0.62f, 0.0f, 0.5f, 0.02f, 0.28f, 0.07f, 0.34f, 0.72f, buildHatch},
    CarStyle{"city", 0.64f, 0.0f, 0.5f, 0.02f, 0.26f, 0.07f, 0.36f, 0.75f, buildCity},
    CarStyle{"sedan", 0.6f, 0.0f, 0.5f, 0.02f, 0.28f, 0.07f, 0.32f, 0.72f, buildSedan},
    CarStyle{"wagon", 0.6f, 0.0f, 0.5f, 0.02f, 0.28f, 0.07f, 0.34f, 0.72f, buildWagon},
    CarStyle{"coupe", 0.6f, 0.0f, 0.46f, 0.02f, 0.26f, 0.06f, 0.3f, 0.68f, buildCoupe},
    CarStyle{"muscle", 0.6f, -0.05f, 0.48f, 0.03f, 0.28f, 0.07f, 0.36f, 0.7f, buildMuscle},
    CarStyle{"sports", 0.6f, -0.05f, 0.4f, 0.02f, 0.24f, 0.05f, 0.28f, 0.62f, buildSports},
    CarStyle{"supercar", 0.6f, -0.05f, 0.34f, 0.02f, 0.22f, 0.04f, 0.26f, 0.55f, buildSupercar},
    CarStyle{"concept", 0.62f, 0.0f, 0.34f, 0.03f, 0.22f, 0.04f, 0.24f, 0.55f, buildConcept},
    CarStyle{"roadster", 0.62f, -0.05f, 0.42f, 0.02f, 0.24f, 0.05f, 0.3f, 0.62f, buildRoadster},
    CarStyle{"suv", 0.6f, 0.0f, 0.62f, 0.03f, 0.32f, 0.08f, 0.42f, 0.85f, buildSuv},
    CarStyle{"van", 0.62f, 0.05f, 0.55f, 0.02f, 0.3f, 0.08f, 0.48f, 0.95f, buildVan},
    CarStyle{"pickup", 0.62f, 0.05f, 0.62f, 0.03f, 0.32f, 0.08f, 0.44f, 0.85f, buildPickup},
    CarStyle{"truck", 0.58f, 0.12f, 0.6f, 0.03f, 0.3f, 0.06f, 0.6f, 1.0f, buildTruck},
    CarStyle{"jeep", 0.62f, 0.0f, 0.64f, 0.06f, 0.34f, 0.08f, 0.46f, 0.85f, buildJeep},
    CarStyle{"monster", 0.62f, 0.0f, 0.78f, 0.32f, 0.45f, 0.1f, 0.5f, 0.5f, buildMonster},
    CarStyle{"buggy", 0.66f, -0.05f, 0.3f, 0.32f, 0.32f, 0.07f, 0.42f, 0.6f, buildBuggy},
    CarStyle{"formula", 0.62f, -0.1f, 0.14f, 0.4f, 0.2f, 0.04f, 0.45f, 0.45f, buildFormula},
    CarStyle{"amphibian", 0.58f, 0.0f, 0.46f, 0.03f, 0.28f, 0.07f, 0.45f, 0.78f, buildAmphibian},
    CarStyle{"hydro", 0.6f, -0.05f, 0.42f, 0.03f, 0.26f, 0.06f, 0.34f, 0.7f, buildHydro},
};

} // namespace

// Matches the exact, case-sensitive name and returns null for an unknown one. The pointer leads
// into the constant table, so it stays valid and the caller must not free it.
const CarStyle* findCarStyle(std::string_view name) {
    for (const CarStyle& s : kStyles)
        if (name == s.name) return &s;
    return nullptr;
}

std::string carStyleNames() {
    std::string names;
    // The separator goes in only once something is there, giving "hatch, city, sedan" with no
    // comma at either end.
    for (const CarStyle& s : kStyles) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

CarFrame carFrame(const CarDesign& d, const CarStyle& style) {
    CarFrame f;
    f.width = d.size.x;
    f.height = d.size.y;
    f.length = d.size.z;
    f.wheelRadius = d.wheelSize / 2;
    f.wheelWidth = d.wheelWidth;
    // Axle positions are measured from the middle of the car, forward positive. The wheelbase is a
    // share of the length but the shift is in metres: a 6 m truck gets 0.12 + 0.58 * 3 = 1.86 in
    // front and -1.62 behind.
    f.frontAxle = style.axleShift + style.wheelbase * f.length / 2;
    f.rearAxle = style.axleShift - style.wheelbase * f.length / 2;
    // From the centre line to the middle of one tyre, so buildWheels only has to multiply by the
    // side's sign. A 1.8 m wide sedan on 0.2 m tyres gets 0.82, which puts the outer tyre face
    // 0.02 m beyond the body.
    f.track = f.width / 2 + style.tyreOut - f.wheelWidth / 2;
    // A share of the tyre's diameter, so bigger wheels lift the body: 0.5 puts the underside level
    // with the wheel centres.
    f.underside = style.underside * d.wheelSize;
    return f;
}

// The style's builder, the extras and dress work in turn on the same kit, so each step finds what
// the earlier ones left in it.
std::vector<BodyPart> bodyParts(const CarDesign& d, const CarStyle& style, const CarFrame& frame) {
    BodyKit kit(d, frame);
    style.build(kit);
    addExtras(kit);
    kit.dress();
    // A member of a local is not moved implicitly on return; without the move the whole list would
    // be copied.
    return std::move(kit.parts);
}

} // namespace game::cars
