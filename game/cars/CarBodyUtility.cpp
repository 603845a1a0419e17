// Working vehicles: the van, the pickup, the box truck, the jeep and the monster truck.
#include "game/cars/CarBody.h"

namespace game::cars {

using engine::Vec3;

namespace {

/// A cab with a hood in front and an open load bed behind, the bed floor 0.3 m below the beltline.
void pickupBody(BodyKit& k, float beltShare) {
    const CarFrame& f = k.f;
    // With a share of 0.5, an underside at 0.4 and a height of 1.8, the belt is at 1.1 and the bed
    // floor at 0.8. The belt must stand more than 0.3 m above the underside, or the bed base has
    // no height.
    const float w = f.width / 2, belt = f.underside + beltShare * (f.height - f.underside);
    const float bedFloor = belt - 0.3f, cabRear = f.front() - 0.58f * f.length;
    const float drop = 0.06f, nose = 0.16f * f.length;
    // The hull stops 0.06 m below the belt so that the nose wedge can slope over its front 16%;
    // the deck fills the same layer behind the wedge.
    k.box("Hull", Vec3(-w, f.underside, cabRear), Vec3(w, belt - drop, f.front()), k.paint()).solid = true;
    k.wedge("Nose", Vec3(-w, belt - drop, f.front() - nose), Vec3(w, belt, f.front()), k.paint(), false);
    k.box("Deck", Vec3(-w, belt - drop, cabRear), Vec3(w, belt, f.front() - nose), k.paint()).solid = true;
    // The collision box is a single box around all solid parts, so together with the deck this one
    // makes it span the whole length up to the belt, the open bed included.
    k.box("BedBase", Vec3(-w, f.underside, f.rear()), Vec3(w, bedFloor, cabRear), k.paint()).solid = true;
    k.box("BedFloor", Vec3(-w + 0.06f, bedFloor, f.rear() + 0.06f), Vec3(w - 0.06f, bedFloor + 0.02f, cabRear),
          BodyKit::kDark);
    k.pair({"BedSide", "box", Vec3(w - 0.03f, (bedFloor + belt) / 2, (f.rear() + cabRear) / 2),
            Vec3(0.06f, belt - bedFloor, cabRear - f.rear()), Vec3(0), k.paint()});
    // The tailgate fits between the 0.06 m bed sides, so no two painted faces share a plane at the
    // corners.
    k.box("Tailgate", Vec3(-w + 0.06f, bedFloor, f.rear()), Vec3(w - 0.06f, belt, f.rear() + 0.06f), k.paint());
    // These are set before cabin() and bumpersAndLamps(), which are handed k and no beltline. The
    // deck is the bed floor here, 0.3 m lower than the hood.
    k.at.beltline = k.at.hood = belt;
    k.at.deck = bedFloor;
    k.at.bumper = f.underside + 0.1f;
    k.at.lamps = belt - drop - 0.1f;
    // The zero is the rear screen's rake: the cab's back stands upright at the edge of the bed.
    cabin(k, cabRear, f.front() - 0.34f * f.length, 0.13f * f.length, 0.0f, 0.08f);
    bumpersAndLamps(k, k.at.lamps, belt - 0.12f);
}

/// Mudguard arches standing out over each wheel.
void flares(BodyKit& k, float height) {
    const CarFrame& f = k.f;
    // The height is measured from the top of the tyre to the middle of the 0.08 m slab. Naming by
    // the sign of z relies on the car's origin lying between the axles.
    for (float z : {f.frontAxle, f.rearAxle})
        k.pair({z > 0 ? "FlareFront" : "FlareRear", "box", Vec3(f.track, 2 * f.wheelRadius + height, z),
                Vec3(f.wheelWidth + 0.08f, 0.08f, 2 * f.wheelRadius + 0.2f), Vec3(0), BodyKit::kDark});
}

} // namespace

void buildVan(BodyKit& k) {
    const CarFrame& f = k.f;
    const float w = f.width / 2, belt = f.underside + 0.38f * (f.height - f.underside);
    // The windscreen climbs from the belt to the roof over 0.6 m, and the box begins where it
    // ends. On a 5 m van the hood is 0.75 m, so the box starts 1.35 m behind the front.
    const float hood = 0.15f * f.length, screenTop = f.front() - hood - 0.6f;
    hull(k, belt, 0.12f, hood);
    k.wedge("Windscreen", Vec3(-w + 0.04f, belt, screenTop), Vec3(w - 0.04f, f.height, f.front() - hood),
            BodyKit::kGlass, false);
    k.box("Box", Vec3(-w, belt, f.rear()), Vec3(w, f.height, screenTop), k.paint()).solid = true;
    // Glass covers just the first metre of the box behind the windscreen; the load space keeps
    // plain panels.
    sideWindows(k, w, screenTop - 1.0f, screenTop - 0.05f, belt + 0.08f, f.height - 0.12f);
    k.box("RearWindow", Vec3(-w + 0.15f, belt + 0.2f, f.rear() - 0.016f), Vec3(w - 0.15f, f.height - 0.15f, f.rear()),
          BodyKit::kGlass);
    // A single block rather than a pair, so the seam is on one flank, 0.12 m behind the side
    // window.
    k.block("DoorSeam", Vec3(w + 0.004f, (f.underside + f.height) / 2, screenTop - 1.12f),
            Vec3(0.008f, f.height - f.underside - 0.25f, 0.03f), k.trim());
    k.at.roof = f.height;
    k.at.roofFront = screenTop;
    k.at.roofRear = f.rear();
    k.at.roofWidth = 2 * w;
    k.at.deck = belt;
    bumpersAndLamps(k, k.at.lamps, belt - 0.1f);
}

void buildPickup(BodyKit& k) { pickupBody(k, 0.5f); }

// The truck uses neither hull() nor cabin(), so it sets its own mounting points and passes lamp
// heights directly. Cab and cargo box are both solid, and the collision box around them also takes
// in the gap between them and the air over the cab.
void buildTruck(BodyKit& k) {
    const CarFrame& f = k.f;
    const float w = f.width / 2, cabLen = 0.27f * f.length, cabFront = f.front(), cabRear = f.front() - cabLen;
    // The belt is halfway up the cab: with an underside at 0.6 and a height of 3.1, the cab's top
    // is at 2.6 and the belt at 1.6.
    const float cabTop = f.underside + 0.8f * (f.height - f.underside), belt = (f.underside + cabTop) / 2;
    k.box("Chassis", Vec3(-w + 0.3f, f.underside, f.rear() + 0.1f), Vec3(w - 0.3f, f.underside + 0.25f, cabRear),
          BodyKit::kDark);
    k.box("Cab", Vec3(-w, f.underside, cabRear), Vec3(w, cabTop, cabFront), k.paint()).solid = true;
    frontWindow(k, cabFront, w - 0.1f, belt, cabTop - 0.1f);
    sideWindows(k, w, cabRear + 0.15f, cabFront - 0.1f, belt, cabTop - 0.1f);
    k.wedge("Deflector", Vec3(-w + 0.1f, cabTop, cabRear + 0.1f), Vec3(w - 0.1f, f.height - 0.1f, cabFront - 0.3f),
            k.paint(), false);
    k.box("Cargo", Vec3(-w, f.underside + 0.25f, f.rear()), Vec3(w, f.height, cabRear - 0.08f), k.accent()).solid =
        true;
    // The stripe runs from 0.1 m ahead of the tail to 0.1 m behind the cab's rear, so it ends 0.02
    // m short of the cargo box's front.
    k.pair({"CargoStripe", "box", Vec3(w + 0.005f, f.underside + 0.55f, (f.rear() + cabRear) / 2),
            Vec3(0.01f, 0.14f, cabRear - f.rear() - 0.2f), Vec3(0), k.paint()});
    // The stack is centred in the 0.08 m gap between cab and cargo; at 0.12 m across it sinks
    // slightly into both.
    k.shape("Exhaust", "cylinder", Vec3(w - 0.18f, cabTop + 0.2f, cabRear - 0.04f), Vec3(0.12f, 0.9f, 0.12f),
            BodyKit::kChrome);
    const float tankFront = f.frontAxle - f.wheelRadius - 0.15f, tankRear = f.rearAxle + f.wheelRadius + 0.15f;
    // A short wheelbase gets no tanks, which also keeps their length from going negative. Axles
    // 3.6 m apart with 0.45 m wheels leave 2.4 m; axles 1.5 m apart leave 0.3 m and are skipped.
    if (tankFront - tankRear > 0.4f)
        k.pair({"Tank", "cylinder", Vec3(w - 0.3f, f.underside + 0.05f, (tankFront + tankRear) / 2),
                Vec3(0.36f, tankFront - tankRear, 0.36f), Vec3(90, 0, 0), BodyKit::kChrome});
    k.at.beltline = belt;
    // There is no separate hood, so the cab's roof stands in for it, and the cargo box's top for
    // the deck.
    k.at.hood = cabTop;
    k.at.deck = f.height;
    k.at.roof = f.height;
    k.at.roofFront = cabRear - 0.2f;
    k.at.roofRear = f.rear() + 0.1f;
    k.at.roofWidth = 2 * w;
    k.at.bumper = f.underside + 0.12f;
    bumpersAndLamps(k, f.underside + 0.32f, f.underside + 0.45f);
}

void buildJeep(BodyKit& k) {
    const CarFrame& f = k.f;
    const float w = f.width / 2, belt = f.underside + 0.48f * (f.height - f.underside);
    // Zero drop and zero slope length keep the hood level right to the front.
    hull(k, belt, 0.0f, 0.0f);
    const float screenZ = f.front() - 0.38f * f.length;
    k.box("Windscreen", Vec3(-w + 0.08f, belt, screenZ - 0.05f), Vec3(w - 0.08f, belt + 0.42f, screenZ),
          BodyKit::kGlass);
    k.box("ScreenFrame", Vec3(-w + 0.06f, belt + 0.42f, screenZ - 0.06f),
          Vec3(w - 0.06f, belt + 0.47f, screenZ + 0.01f), k.paint());
    const float seatZ = screenZ - 0.65f;
    k.pair({"Seat", "box", Vec3(w / 2, belt + 0.12f, seatZ), Vec3(0.5f, 0.24f, 0.5f), Vec3(0), BodyKit::kSeat});
    k.pair({"BackSeat", "box", Vec3(w / 2, belt + 0.12f, seatZ - 0.85f), Vec3(0.55f, 0.24f, 0.45f), Vec3(0),
            BodyKit::kSeat});
    // The roll bar over the back seats.
    const float barZ = seatZ - 0.5f;
    k.pair({"RollPost", "box", Vec3(w - 0.09f, (belt + f.height) / 2, barZ), Vec3(0.07f, f.height - belt, 0.07f),
            Vec3(0), k.trim()});
    // The crossbar's top is the car's full height, and it reaches just past the posts' outer faces
    // to cap them.
    k.box("RollTop", Vec3(-w + 0.05f, f.height - 0.07f, barZ - 0.035f), Vec3(w - 0.05f, f.height, barZ + 0.035f),
          k.trim());
    // The wheel's width is its x size, so a quarter turn about y makes it face backwards, 0.03 m
    // clear of the tail.
    k.shape("SpareWheel", "wheel", Vec3(0, belt - 0.05f, f.rear() - 0.14f),
            Vec3(0.22f, 2 * f.wheelRadius * 0.9f, 2 * f.wheelRadius * 0.9f), BodyKit::kDark, Vec3(0, 90, 0));
    flares(k, 0.03f);
    // The slots sit at -0.24, -0.12, 0, 0.12 and 0.24, centred on the car; a different count needs
    // a new starting offset.
    for (int i = 0; i < 5; ++i)
        k.block("GrilleSlot" + std::to_string(i),
                Vec3(-0.24f + 0.12f * static_cast<float>(i), belt - 0.2f, f.front() + 0.01f), Vec3(0.05f, 0.26f, 0.03f),
                BodyKit::kDark);
    k.pair({"Headlamp", "coin", Vec3(w - 0.28f, belt - 0.16f, f.front() + 0.02f), Vec3(0.2f, 0.2f, 0.05f), Vec3(0),
            BodyKit::kHeadlamp, true});
    k.pair({"Taillamp", "box", Vec3(w - 0.14f, belt - 0.15f, f.rear() - 0.01f), Vec3(0.14f, 0.14f, 0.04f), Vec3(0),
            BodyKit::kTaillamp, true});
    k.at.roof = f.height;
    k.at.roofFront = k.at.roofRear = barZ;
    k.at.roofWidth = 0;
    k.at.open = true;
    // Bumpers alone, because the jeep has already placed its own round headlamps and its
    // taillamps.
    bumpers(k);
}

void buildMonster(BodyKit& k) {
    // The frame, axles and shocks added below are not solid, so the collision box stays as
    // pickupBody() leaves it, high above the road.
    pickupBody(k, 0.45f);
    const CarFrame& f = k.f;
    // What lifts the body: frame rails, solid axles and tall shock absorbers.
    k.box("Frame", Vec3(-0.32f, f.wheelRadius - 0.05f, f.rearAxle - 0.3f), Vec3(0.32f, f.underside, f.frontAxle + 0.3f),
          BodyKit::kDark);
    for (float z : {f.frontAxle, f.rearAxle}) {
        const char* axle = z > 0 ? "AxleFront" : "AxleRear";
        // The axle ends at the tyres' inner faces: with a track of 1.0 and tyres 0.6 wide it is
        // 1.4 m long. The quarter turn about z lays it across the car.
        k.shape(axle, "cylinder", Vec3(0, f.wheelRadius, z), Vec3(0.18f, 2 * f.track - f.wheelWidth, 0.18f),
                BodyKit::kDark, Vec3(0, 0, 90));
        // Two positions per axle, each mirrored, give eight shocks. Each runs from hub height to
        // 0.1 m inside the body, so no gap shows at the top, and stands 0.18 m inboard of the
        // tyre.
        for (float side : {-0.25f, 0.25f})
            k.pair({std::string(axle) + (side < 0 ? "ShockRear" : "ShockFront"), "cylinder",
                    Vec3(f.track - f.wheelWidth / 2 - 0.18f, (f.wheelRadius + f.underside) / 2 + 0.05f, z + side),
                    Vec3(0.1f, f.underside - f.wheelRadius + 0.1f, 0.1f), Vec3(0), k.accent()});
    }
}

} // namespace game::cars
