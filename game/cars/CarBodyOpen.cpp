// Open cars: the dune buggy with its roll cage, the single-seat racer with its wings, and the amphibian
// with its boat hull and canopy.
#include "game/cars/CarBody.h"

namespace game::cars {

using engine::Vec3;

// Everything hangs on one shallow tub, the buggy's only solid part. addBody() builds the collision
// box from solid parts alone, so the cage, nose and engine are for show; marking one of them solid
// would stretch the box around it.
void buildBuggy(BodyKit& k) {
    const CarFrame& f = k.f;
    const float w = f.width / 2, tubTop = f.underside + 0.32f, top = f.height;
    k.box("Tub", Vec3(-w, f.underside, f.rear() + 0.5f), Vec3(w, tubTop, f.front() - 0.55f), k.paint()).solid = true;
    k.wedge("Nose", Vec3(-w * 0.8f, f.underside + 0.05f, f.front() - 0.55f), Vec3(w * 0.8f, tubTop, f.front()),
            k.paint(), false);
    k.box("NoseBar", Vec3(-w * 0.8f, f.underside, f.front() - 0.05f),
          Vec3(w * 0.8f, f.underside + 0.1f, f.front() + 0.04f), k.accent());
    const float seatZ = -0.1f * f.length;
    k.pair({"Seat", "box", Vec3(w / 2, tubTop + 0.12f, seatZ), Vec3(0.45f, 0.24f, 0.45f), Vec3(0), BodyKit::kSeat});
    // The cage: a hoop behind the seats, one at the dash, rails over the top.
    const float hoopZ = seatZ - 0.35f, dashZ = seatZ + 0.75f, postX = w - 0.05f, bar = 0.06f;
    // The equality test on z is exact because the loop copies hoopZ unchanged. The two frames
    // stand 0.35 + 0.75 = 1.1 m apart, which is also the length of the rails joining them.
    for (float z : {hoopZ, dashZ}) {
        const char* name = z == hoopZ ? "CageHoop" : "CageDash";
        k.pair({name, "box", Vec3(postX, (tubTop + top) / 2, z), Vec3(bar, top - tubTop, bar), Vec3(0), k.accent()});
        k.box(std::string(name) + "Top", Vec3(-postX, top - bar, z - bar / 2), Vec3(postX, top, z + bar / 2),
              k.accent());
    }
    k.pair({"CageRail", "box", Vec3(postX, top - bar / 2, (hoopZ + dashZ) / 2), Vec3(bar, bar, dashZ - hoopZ), Vec3(0),
            k.accent()});
    // Tilting the 0.8 m bar by 35 degrees moves its ends 0.4 * sin 35 = 0.23 m up and down, so it
    // runs from just above the tub to nearly half a metre over it, with its front end against the
    // hoop.
    k.pair({"CageBrace", "box", Vec3(postX, tubTop + 0.25f, hoopZ - 0.35f), Vec3(bar, bar, 0.8f), Vec3(-35, 0, 0),
            k.accent()});
    // The engine behind, open to the air.
    k.box("Engine", Vec3(-0.32f, tubTop - 0.1f, f.rear() + 0.08f), Vec3(0.32f, tubTop + 0.28f, f.rear() + 0.62f),
          BodyKit::kDark);
    // Half the filter's height below its centre is tubTop + 0.28, the top of the engine box, so
    // the two have to move together.
    k.shape("AirFilter", "cylinder", Vec3(0.14f, tubTop + 0.36f, f.rear() + 0.4f), Vec3(0.2f, 0.16f, 0.2f),
            BodyKit::kChrome);
    // A cylinder's length is its y size; the quarter turn about x lays it along the car, from 0.25
    // m inside the tail to 0.15 m behind it.
    k.pair({"Pipe", "cylinder", Vec3(0.2f, tubTop - 0.02f, f.rear() + 0.05f), Vec3(0.08f, 0.4f, 0.08f), Vec3(90, 0, 0),
            BodyKit::kChrome});
    k.pair({"Headlamp", "coin", Vec3(w * 0.5f, tubTop - 0.06f, f.front() - 0.28f), Vec3(0.15f, 0.15f, 0.05f),
            Vec3(-30, 0, 0), BodyKit::kHeadlamp, true});
    k.pair({"Taillamp", "box", Vec3(0.26f, tubTop + 0.12f, f.rear() + 0.07f), Vec3(0.08f, 0.08f, 0.03f), Vec3(0),
            BodyKit::kTaillamp, true});
    // No helper has filled the mounting points for this body, so all are given at once, by
    // position. The cage serves as the roof: it runs from the dash to the hoop and is as wide as
    // the post centres.
    k.at = {tubTop, tubTop, tubTop, top, dashZ, hoopZ, 2 * postX, tubTop - 0.06f, f.underside + 0.05f, true};
}

void buildFormula(BodyKit& k) {
    const CarFrame& f = k.f;
    const float w = f.width / 2, base = f.underside, top = f.height;
    // The cockpit sits 45% of the way from the rear axle to the front one: with axles at -1.5 and
    // 1.5 that is -0.15. The helmet and the engine cover are placed from it.
    const float tubTop = base + 0.4f, cockpitZ = f.rearAxle + 0.45f * (f.frontAxle - f.rearAxle);
    // The tub gives the collision box its height and most of its length, the sidepods its width.
    // The 0.34 half width is repeated in the sidepods, which fill the space from there out to w,
    // so change both together.
    k.box("Tub", Vec3(-0.34f, base, f.rearAxle + 0.1f), Vec3(0.34f, tubTop, f.frontAxle - 0.45f), k.paint()).solid =
        true;
    k.wedge("Nose", Vec3(-0.16f, base + 0.08f, f.frontAxle - 0.45f), Vec3(0.16f, tubTop - 0.04f, f.front() - 0.05f),
            k.paint(), false);
    // The pods keep 0.35 m behind the front tyres and 0.2 m ahead of the rear ones. Their length
    // stays positive only while the wheelbase exceeds two wheel radii plus 0.55 m.
    const float podFront = f.frontAxle - f.wheelRadius - 0.35f, podRear = f.rearAxle + f.wheelRadius + 0.2f;
    // Solid, so that the body is as wide as the car's mass and does not roll on its springs too quickly.
    k.pair({"Sidepod", "box", Vec3((0.34f + w) / 2, base + 0.15f, (podFront + podRear) / 2),
            Vec3(w - 0.34f, 0.3f, podFront - podRear), Vec3(0), k.paint(), false, true});
    k.box("Cockpit", Vec3(-0.2f, tubTop, cockpitZ - 0.35f), Vec3(0.2f, tubTop + 0.03f, cockpitZ + 0.3f),
          BodyKit::kDark);
    k.shape("Helmet", "sphere", Vec3(0, tubTop + 0.12f, cockpitZ - 0.12f), Vec3(0.26f, 0.28f, 0.3f), k.accent());
    // The cover starts where the cockpit panel ends, and its flag is the opposite of the nose's,
    // so it slopes the other way, down to the tail.
    k.wedge("EngineCover", Vec3(-0.24f, tubTop, f.rear() + 0.25f), Vec3(0.24f, tubTop + 0.3f, cockpitZ - 0.35f),
            k.paint(), true);
    // Wings: the front one ahead of the front wheels, the rear one above and behind the rear wheels.
    const float span = f.track + f.wheelWidth / 2;
    // track is measured from the centreline to a wheel's middle, so adding half a tyre's width
    // takes the wing out to the tyres' outer faces.
    k.box("FrontWing", Vec3(-span, base - 0.04f, f.frontAxle + f.wheelRadius + 0.12f),
          Vec3(span, base + 0.02f, f.front()), k.accent());
    k.pair({"FrontPlate", "box", Vec3(span, base + 0.06f, f.front() - 0.18f), Vec3(0.03f, 0.2f, 0.36f), Vec3(0),
            k.paint()});
    k.box("RearWing", Vec3(-w * 0.85f, top - 0.06f, f.rear()), Vec3(w * 0.85f, top, f.rear() + 0.38f), k.accent());
    k.pair({"RearPlate", "box", Vec3(w * 0.85f, top - 0.15f, f.rear() + 0.2f), Vec3(0.03f, 0.34f, 0.44f), Vec3(0),
            k.paint()});
    // The pylon fills the height between the tub and the wing's underside, so it follows when the
    // car's height changes.
    k.box("WingPylon", Vec3(-0.04f, tubTop, f.rear() + 0.12f), Vec3(0.04f, top - 0.06f, f.rear() + 0.28f),
          BodyKit::kDark);
    k.block("RainLamp", Vec3(0, base + 0.2f, f.rear() + 0.08f), Vec3(0.1f, 0.06f, 0.03f), BodyKit::kTaillamp).emissive =
        true;
    // With no roof to describe, its front and rear coincide under the rear wing and its width is
    // zero; the last value marks the car as open.
    k.at = {tubTop, tubTop, tubTop, top, f.rear() + 0.2f, f.rear() + 0.2f, 0, base + 0.2f, base + 0.1f, true};
}

namespace {

/// A boat's hull: the underside rises to the bow and the deck falls to it; a waterline band, a rubbing
/// strake along each side, and the propeller and rudder under the stern.
void boatHull(BodyKit& k, float belt) {
    const CarFrame& f = k.f;
    // The bow takes 30% of the length, 1.35 m on a 4.5 m car. The top 0.2 m below the belt belongs
    // to the deck and the bow wedge, the rest to the hull and the keel.
    const float w = f.width / 2, bow = 0.3f * f.length, lower = belt - 0.2f;
    const float bowFoot = f.front() - bow;
    k.box("Hull", Vec3(-w, f.underside, f.rear()), Vec3(w, lower, bowFoot), k.paint()).solid = true;
    k.shape("Keel", "ramp", Vec3(0, (f.underside + lower) / 2, f.front() - bow / 2),
            Vec3(2 * w, lower - f.underside, bow), k.paint(),
            Vec3(180, 0, 0)); // thin at the bow, full depth at its foot
    k.wedge("Bow", Vec3(-w, lower, bowFoot), Vec3(w, belt, f.front()), k.paint(), false);
    k.box("Deck", Vec3(-w, lower, f.rear()), Vec3(w, belt, bowFoot), k.paint()).solid = true;
    // The band stands 0.01 m proud of the sides and stern, since faces in the same plane would
    // flicker.
    k.box("Waterline", Vec3(-w - 0.01f, f.underside + 0.1f, f.rear() - 0.01f),
          Vec3(w + 0.01f, f.underside + 0.2f, bowFoot + 0.02f), k.trim());
    k.pair({"Strake", "box", Vec3(w + 0.02f, belt - 0.1f, -0.06f * f.length), Vec3(0.05f, 0.07f, 0.82f * f.length),
            Vec3(0), k.trim()});
    k.shape("PropHub", "cylinder", Vec3(0, f.underside + 0.12f, f.rear() - 0.08f), Vec3(0.12f, 0.16f, 0.12f),
            BodyKit::kChrome, Vec3(90, 0, 0));
    // Each blade is centred on the hub and reaches 0.17 m to both sides, so turns of 0, 120 and
    // 240 degrees show six tips.
    for (int i = 0; i < 3; ++i)
        k.shape("PropBlade" + std::to_string(i), "box", Vec3(0, f.underside + 0.12f, f.rear() - 0.12f),
                Vec3(0.05f, 0.34f, 0.02f), BodyKit::kChrome, Vec3(0, 0, 120.0f * static_cast<float>(i)));
    k.block("Rudder", Vec3(0, f.underside + 0.05f, f.rear() + 0.1f), Vec3(0.04f, 0.22f, 0.3f), k.trim());
    // Callers depend on these values: they pass k.at.lamps on to lamps(), so boatHull() has to run
    // first. The roof is left for them to set.
    k.at.beltline = k.at.hood = k.at.deck = belt;
    k.at.lamps = belt - 0.12f;
    k.at.bumper = f.underside + 0.1f;
}

} // namespace

void buildAmphibian(BodyKit& k) {
    const CarFrame& f = k.f;
    const float w = f.width / 2, belt = f.underside + 0.42f * (f.height - f.underside), top = f.height;
    boatHull(k, belt);
    // A canopy on four posts over two rows of seats, a windscreen in front.
    const float canopyFront = f.front() - 0.34f * f.length, canopyRear = f.rear() + 0.12f * f.length;
    k.wedge("Windscreen", Vec3(-w + 0.08f, belt, canopyFront - 0.25f), Vec3(w - 0.08f, top - 0.14f, canopyFront),
            BodyKit::kGlass, false);
    // The second pass has z equal to canopyRear, so the strict comparison names it PostRear. Each
    // pass adds a mirrored pair, which makes the four posts.
    for (float z : {canopyFront - 0.2f, canopyRear})
        k.pair({z > canopyRear ? "PostFront" : "PostRear", "box", Vec3(w - 0.1f, (belt + top) / 2, z),
                Vec3(0.05f, top - belt, 0.05f), Vec3(0), BodyKit::kChrome});
    // Being solid, the canopy raises the collision box to the full height, and the open space
    // above the deck lies inside it.
    k.box("Canopy", Vec3(-w + 0.02f, top - 0.1f, canopyRear - 0.12f), Vec3(w - 0.02f, top, canopyFront - 0.1f),
          k.accent())
        .solid = true;
    k.box("Fringe", Vec3(-w + 0.01f, top - 0.16f, canopyRear - 0.13f), Vec3(w - 0.01f, top - 0.1f, canopyFront - 0.09f),
          k.paint());
    for (float z : {canopyFront - 0.7f, canopyFront - 1.45f})
        k.pair({z > canopyFront - 1 ? "Seat" : "BackSeat", "box", Vec3(w / 2, belt + 0.12f, z),
                Vec3(0.55f, 0.24f, 0.45f), Vec3(0), BodyKit::kSeat});
    // The coin is thin along z, so it is turned a quarter about y to lie flat against the flank.
    k.pair({"LifeRing", "coin", Vec3(w + 0.03f, belt - 0.32f, canopyRear + 0.3f), Vec3(0.42f, 0.42f, 0.08f),
            Vec3(0, 90, 0), k.accent()});
    // The roof fields repeat the canopy's own edges and must follow it. They are set one by one to
    // keep what boatHull() stored.
    k.at.roof = top;
    k.at.roofFront = canopyFront - 0.1f;
    k.at.roofRear = canopyRear - 0.12f;
    k.at.roofWidth = 2 * w - 0.04f;
    lamps(k, k.at.lamps, belt - 0.12f);
}

void buildHydro(BodyKit& k) {
    // An amphibious sports car: a glazed, raked cabin on a boat's hull.
    const CarFrame& f = k.f;
    const float belt = f.underside + 0.5f * (f.height - f.underside);
    boatHull(k, belt);
    // The cabin's front foot is 40% back from the nose, behind the 30% bow, so it stands on the
    // level deck. No height is passed, so boatHull() must have set the beltline already.
    cabin(k, f.rear() + 0.16f * f.length, f.front() - 0.4f * f.length, 0.17f * f.length, 0.2f * f.length, 0.16f);
    k.pair({"Fin", "ramp", Vec3(f.width / 2 - 0.14f, belt + 0.15f, f.rear() + 0.35f), Vec3(0.05f, 0.3f, 0.7f), Vec3(0),
            k.accent()});
    lamps(k, k.at.lamps, belt - 0.12f);
}

} // namespace game::cars
