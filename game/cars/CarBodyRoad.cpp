// Road cars: a lower body with a glazed cabin on it, from the city car to the concept car.
#include "game/cars/CarBody.h"

namespace game::cars {

using engine::Vec3;

namespace {

/// A saloon's profile: shares of the body's height and length, metres where said.
struct Profile {
    float belt;       ///< beltline, as a share of the height above the underside
    float noseDrop;   ///< m the hood falls towards the front
    float nose;       ///< length of that slope
    float cabinRear;  ///< from the rear to the foot of the rear screen
    float cabinFront; ///< from the front to the foot of the windscreen
    float screen;     ///< windscreen rake
    float back;       ///< rear screen rake
    float inset;      ///< m the cabin stands in from each side
};

void saloon(BodyKit& k, const Profile& p) {
    const CarFrame& f = k.f;
    const float belt = f.underside + p.belt * (f.height - f.underside);
    hull(k, belt, p.noseDrop, p.nose * f.length);
    cabin(k, f.rear() + p.cabinRear * f.length, f.front() - p.cabinFront * f.length, p.screen * f.length,
          p.back * f.length, p.inset);
    bumpersAndLamps(k, k.at.lamps, belt - 0.1f);
}

/// Dark intakes on the flanks ahead of the rear wheels.
void sideIntakes(BodyKit& k) {
    const CarFrame& f = k.f;
    const float z = f.rearAxle + f.wheelRadius + 0.35f;
    k.pair({"Intake", "box", Vec3(f.width / 2 + 0.005f, (f.underside + k.at.beltline) / 2 + 0.03f, z),
            Vec3(0.02f, 0.18f, 0.5f), Vec3(0), BodyKit::kDark});
}

} // namespace

void buildHatch(BodyKit& k) { saloon(k, {0.45f, 0.1f, 0.22f, 0.03f, 0.36f, 0.13f, 0.1f, 0.1f}); }

void buildCity(BodyKit& k) { saloon(k, {0.42f, 0.06f, 0.16f, 0.02f, 0.27f, 0.15f, 0.05f, 0.08f}); }

void buildSedan(BodyKit& k) { saloon(k, {0.45f, 0.08f, 0.26f, 0.2f, 0.33f, 0.14f, 0.13f, 0.1f}); }

void buildWagon(BodyKit& k) { saloon(k, {0.45f, 0.08f, 0.24f, 0.02f, 0.33f, 0.14f, 0.025f, 0.1f}); }

void buildCoupe(BodyKit& k) { saloon(k, {0.5f, 0.1f, 0.28f, 0.18f, 0.38f, 0.16f, 0.18f, 0.12f}); }

void buildMuscle(BodyKit& k) {
    saloon(k, {0.52f, 0.03f, 0.08f, 0.15f, 0.42f, 0.13f, 0.13f, 0.13f});
    // A power bulge down the long hood.
    const CarFrame& f = k.f;
    k.box("HoodBulge", Vec3(-0.32f, k.at.hood, k.at.roofFront + 0.35f),
          Vec3(0.32f, k.at.hood + 0.05f, f.front() - 0.3f), k.paint());
}

void buildSports(BodyKit& k) { saloon(k, {0.5f, 0.12f, 0.3f, 0.1f, 0.36f, 0.17f, 0.25f, 0.14f}); }

void buildSupercar(BodyKit& k) {
    saloon(k, {0.55f, 0.17f, 0.36f, 0.2f, 0.31f, 0.17f, 0.22f, 0.17f});
    sideIntakes(k);
    const CarFrame& f = k.f;
    k.box("Diffuser", Vec3(-f.width / 2 + 0.2f, f.underside, f.rear() - 0.05f),
          Vec3(f.width / 2 - 0.2f, f.underside + 0.12f, f.rear() + 0.2f), BodyKit::kDark);
}

void buildConcept(BodyKit& k) {
    const CarFrame& f = k.f;
    const float belt = f.underside + 0.5f * (f.height - f.underside);
    hull(k, belt, 0.2f, 0.42f * f.length);
    // A bubble canopy, half sunk into the body.
    const float canopyZ = -0.05f * f.length;
    k.shape("Canopy", "sphere", Vec3(0, belt, canopyZ), Vec3(f.width * 0.66f, 2 * (f.height - belt), 0.5f * f.length),
            BodyKit::kGlass)
        .solid = true;
    k.at.roof = f.height;
    k.at.roofFront = canopyZ + 0.1f * f.length;
    k.at.roofRear = canopyZ - 0.1f * f.length;
    k.at.roofWidth = f.width * 0.3f;
    // Light strips along the flanks and a fin at each rear corner.
    BodyPart strip{
        "LightStrip", "box", Vec3(f.width / 2 + 0.006f, belt - 0.16f, 0), Vec3(0.012f, 0.04f, f.length * 0.8f), Vec3(0),
        k.accent(),   true};
    k.pair(strip);
    k.pair({"Fin", "ramp", Vec3(f.width / 2 - 0.12f, belt + 0.12f, f.rear() + 0.3f), Vec3(0.06f, 0.24f, 0.6f), Vec3(0),
            k.paint()});
    bumpersAndLamps(k, k.at.lamps, belt - 0.1f);
}

void buildSuv(BodyKit& k) {
    saloon(k, {0.5f, 0.05f, 0.14f, 0.03f, 0.31f, 0.1f, 0.06f, 0.1f});
    // Unpainted cladding along the lower body.
    const CarFrame& f = k.f;
    k.box("Cladding", Vec3(-f.width / 2 - 0.015f, f.underside, f.rear() + 0.05f),
          Vec3(f.width / 2 + 0.015f, f.underside + 0.16f, f.front() - 0.05f), k.trim());
}

void buildRoadster(BodyKit& k) {
    // size.y is the top of the windscreen and the roll hoops.
    const CarFrame& f = k.f;
    const float belt = f.underside + 0.55f * (f.height - f.underside), top = f.height;
    hull(k, belt, 0.1f, 0.3f * f.length);
    const float w = f.width / 2 - 0.12f, screenFoot = f.front() - 0.42f * f.length;
    k.wedge("Windscreen", Vec3(-w, belt, screenFoot - 0.25f), Vec3(w, top - 0.04f, screenFoot), BodyKit::kGlass, false);
    // Two seats with headrests and a roll hoop behind each.
    const float seatZ = screenFoot - 0.8f, seatX = f.width / 4;
    k.pair({"Seat", "box", Vec3(seatX, belt + 0.08f, seatZ), Vec3(0.48f, 0.2f, 0.5f), Vec3(0), BodyKit::kSeat});
    k.pair(
        {"Headrest", "box", Vec3(seatX, belt + 0.24f, seatZ - 0.22f), Vec3(0.3f, 0.2f, 0.1f), Vec3(0), BodyKit::kSeat});
    k.pair({"RollHoop", "box", Vec3(seatX, (belt + top) / 2, seatZ - 0.34f), Vec3(0.42f, top - belt, 0.06f), Vec3(0),
            BodyKit::kChrome});
    k.at.roof = top;
    k.at.roofFront = k.at.roofRear = seatZ;
    k.at.roofWidth = 0;
    k.at.open = true;
    bumpersAndLamps(k, k.at.lamps, belt - 0.1f);
}

} // namespace game::cars
