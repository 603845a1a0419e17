// Add-ons a description can ask for on any body: they sit on the places the style's main parts leave.
#include <array>
#include <string>

#include "game/cars/CarBody.h"
#include "game/cars/CarDesign.h"

namespace game::cars {

using engine::Colour;
using engine::Vec3;

namespace {

void spoiler(BodyKit& k) {
    const CarFrame& f = k.f;
    k.box("Spoiler", Vec3(-f.width / 2 + 0.1f, k.at.deck, f.rear() + 0.02f),
          Vec3(f.width / 2 - 0.1f, k.at.deck + 0.07f, f.rear() + 0.26f), k.accent());
}

void wing(BodyKit& k) {
    const CarFrame& f = k.f;
    // y is the underside of the wing, so the struts below reach exactly from the deck up to it,
    // 0.32 m.
    const float y = k.at.deck + 0.32f, z = f.rear() + 0.24f, span = f.width / 2 - 0.04f;
    k.box("Wing", Vec3(-span, y, z - 0.2f), Vec3(span, y + 0.05f, z + 0.2f), k.accent());
    k.pair({"WingStrut", "box", Vec3(0.45f, (k.at.deck + y) / 2, z), Vec3(0.05f, y - k.at.deck, 0.16f), Vec3(0),
            k.trim()});
    k.pair({"WingPlate", "box", Vec3(span, y + 0.04f, z), Vec3(0.03f, 0.2f, 0.46f), Vec3(0), k.trim()});
}

// Centres the box along the roof and lifts it by half its height so that it rests on the surface:
// the 0.16 m taxi sign has its centre 0.08 m up.
void roofBox(BodyKit& k, const char* name, Vec3 size, Colour c, bool glow) {
    const float z = (k.at.roofFront + k.at.roofRear) / 2;
    k.block(name, Vec3(0, k.at.roof + size.y / 2, z), size, c).emissive = glow;
}

void lightbar(BodyKit& k) {
    roofBox(k, "LightbarBase", Vec3(1.1f, 0.06f, 0.26f), BodyKit::kDark, false);
    // The lamps reach from 0.055 to 0.145 m above the roof, sinking 5 mm into the 0.06 m base so
    // that no gap shows.
    const float y = k.at.roof + 0.1f, z = (k.at.roofFront + k.at.roofRear) / 2;
    k.block("LightbarRed", Vec3(-0.28f, y, z), Vec3(0.5f, 0.09f, 0.22f), Colour{0.95f, 0.1f, 0.1f, 1}).emissive = true;
    k.block("LightbarBlue", Vec3(0.28f, y, z), Vec3(0.5f, 0.09f, 0.22f), Colour{0.15f, 0.35f, 1, 1}).emissive = true;
}

void taxisign(BodyKit& k) { roofBox(k, "TaxiSign", Vec3(0.6f, 0.16f, 0.24f), Colour{1, 0.85f, 0.2f, 1}, true); }

void beacon(BodyKit& k) {
    const float z = (k.at.roofFront + k.at.roofRear) / 2;
    k.shape("Beacon", "cylinder", Vec3(0, k.at.roof + 0.08f, z), Vec3(0.2f, 0.16f, 0.2f), Colour{1, 0.55f, 0.05f, 1})
        .emissive = true;
}

void roofrack(BodyKit& k) {
    // The rails stand 0.06 m in from the roof's edges, and the crossbars, 2 * half long, run from
    // one rail's centre line to the other's.
    const float y = k.at.roof + 0.03f, half = k.at.roofWidth / 2 - 0.06f;
    k.pair({"RackRail", "box", Vec3(half, y, (k.at.roofFront + k.at.roofRear) / 2),
            Vec3(0.05f, 0.05f, k.at.roofFront - k.at.roofRear - 0.1f), Vec3(0), k.trim()});
    // Shares of the roof's length measured from its rear: on a roof from z = -1 to 1 the bars lie
    // at -0.5 and 0.5.
    for (float share : {0.25f, 0.75f})
        k.block(share < 0.5f ? "RackBarRear" : "RackBarFront",
                Vec3(0, y + 0.02f, k.at.roofRear + share * (k.at.roofFront - k.at.roofRear)),
                Vec3(2 * half, 0.04f, 0.05f), k.trim());
}

void stripes(BodyKit& k) {
    const CarFrame& f = k.f;
    // Each stripe covers 0.07 to 0.21 m from the centre line on its side, which leaves 0.14 m of
    // paint between the two.
    for (float x : {-0.14f, 0.14f}) {
        const std::string side = x < 0 ? "Left" : "Right";
        k.box("HoodStripe" + side, Vec3(x - 0.07f, k.at.hood, k.at.roofFront + 0.2f),
              Vec3(x + 0.07f, k.at.hood + 0.012f, f.front()), k.accent());
        // An open body or a very narrow roof gets the hood stripes alone.
        if (!k.at.open && k.at.roofWidth > 0.4f)
            k.box("RoofStripe" + side, Vec3(x - 0.07f, k.at.roof, k.at.roofRear),
                  Vec3(x + 0.07f, k.at.roof + 0.012f, k.at.roofFront), k.accent());
    }
}

void bullbar(BodyKit& k) {
    const CarFrame& f = k.f;
    // The posts run from just below the bumper to above the lamps; the top bar ends level with
    // them and overhangs their outer faces by 3 cm.
    const float z = f.front() + 0.14f, bottom = k.at.bumper - 0.1f, top = k.at.lamps + 0.14f;
    k.pair({"BullbarPost", "box", Vec3(0.3f, (bottom + top) / 2, z), Vec3(0.06f, top - bottom, 0.06f), Vec3(0),
            BodyKit::kChrome});
    k.box("BullbarTop", Vec3(-0.36f, top - 0.06f, z - 0.03f), Vec3(0.36f, top, z + 0.03f), BodyKit::kChrome);
}

void spotlights(BodyKit& k) {
    // A car that isn't open and whose roof has no length carries the lights above its headlamps at
    // the nose instead.
    const bool onRoof = k.at.roofFront > k.at.roofRear || k.at.open;
    const float base = onRoof ? k.at.roof : k.at.lamps + 0.1f;
    const float z = onRoof ? k.at.roofFront + 0.02f : k.f.front() + 0.05f;
    k.block("SpotBar", Vec3(0, base + 0.02f, z - 0.04f), Vec3(1.1f, 0.04f, 0.06f), BodyKit::kDark);
    // Four lamps 0.3 m apart, at x = -0.45, -0.15, 0.15 and 0.45, within the 1.1 m bar.
    for (int i = 0; i < 4; ++i)
        k.shape("Spotlight" + std::to_string(i), "coin", Vec3(-0.45f + 0.3f * static_cast<float>(i), base + 0.12f, z),
                Vec3(0.17f, 0.17f, 0.06f), BodyKit::kHeadlamp)
            .emissive = true;
}

void exhausts(BodyKit& k) {
    const CarFrame& f = k.f;
    // The quarter turn about x lays the upright cylinder along the car; its 0.24 m length then
    // sticks out 0.16 m behind the tail.
    k.pair({"Exhaust", "cylinder", Vec3(f.width / 2 - 0.35f, k.at.bumper - 0.05f, f.rear() - 0.04f),
            Vec3(0.09f, 0.24f, 0.09f), Vec3(90, 0, 0), BodyKit::kChrome});
}

void flaresExtra(BodyKit& k) {
    const CarFrame& f = k.f;
    // Heights count from the road, so 2 * wheelRadius is the top of the tyre and the flare clears
    // it by 5 mm. The front axle has the positive z, which picks the name.
    for (float z : {f.frontAxle, f.rearAxle})
        k.pair({z > 0 ? "ArchFront" : "ArchRear", "box", Vec3(f.width / 2 + 0.03f, 2 * f.wheelRadius + 0.04f, z),
                Vec3(0.1f, 0.07f, 2 * f.wheelRadius + 0.24f), Vec3(0), k.paint()});
}

void scoop(BodyKit& k) {
    const float z = k.at.roofFront + 0.55f;
    k.wedge("Scoop", Vec3(-0.22f, k.at.hood, z - 0.3f), Vec3(0.22f, k.at.hood + 0.12f, z + 0.3f), k.trim(), false);
}

void skirts(BodyKit& k) {
    const CarFrame& f = k.f;
    // Stops 6 cm short of the tyres at both ends; for a 0.33 m radius that is 0.39 m from each
    // axle.
    const float front = f.frontAxle - f.wheelRadius - 0.06f, rear = f.rearAxle + f.wheelRadius + 0.06f;
    k.pair({"Skirt", "box", Vec3(f.width / 2 + 0.01f, f.underside + 0.05f, (front + rear) / 2),
            Vec3(0.05f, 0.1f, front - rear), Vec3(0), k.trim()});
}

void mudflaps(BodyKit& k) {
    const CarFrame& f = k.f;
    // Both flaps hang behind their own axle's wheel, 8 cm clear of the tyre, because the rear of
    // the car is toward negative z.
    for (float z : {f.frontAxle, f.rearAxle})
        k.pair({z > 0 ? "MudflapFront" : "MudflapRear", "box",
                Vec3(f.track, f.underside - 0.04f, z - f.wheelRadius - 0.08f), Vec3(f.wheelWidth, 0.2f, 0.02f), Vec3(0),
                BodyKit::kDark});
}

void panels(BodyKit& k) {
    const CarFrame& f = k.f;
    const float front = f.frontAxle - f.wheelRadius - 0.08f, rear = f.rearAxle + f.wheelRadius + 0.08f;
    // The raised centre and reduced height leave a margin of 0.15 m above the underside and 0.05 m
    // below the beltline.
    k.pair({"DoorPanel", "box",
            Vec3(f.width / 2 + 0.005f, (f.underside + k.at.beltline) / 2 + 0.05f, (front + rear) / 2),
            Vec3(0.01f, k.at.beltline - f.underside - 0.2f, front - rear), Vec3(0), k.accent()});
}

void sparewheel(BodyKit& k) {
    const CarFrame& f = k.f;
    const float d = 2 * f.wheelRadius * 0.9f;
    // A deck more than 0.1 m below the beltline counts as a load bed. There the turn about z
    // stands the wheel's axle upright so that it lies flat; otherwise the turn about y points the
    // axle along the car and the wheel's inner face meets the tail.
    if (k.at.deck < k.at.beltline - 0.1f) // lying in a load bed
        k.shape("SpareWheel", "wheel", Vec3(0, k.at.deck + f.wheelWidth / 2 + 0.02f, f.rear() + d / 2 + 0.15f),
                Vec3(f.wheelWidth, d, d), BodyKit::kDark, Vec3(0, 0, 90));
    else // on the tail
        k.shape("SpareWheel", "wheel", Vec3(0, (f.underside + k.at.beltline) / 2 + 0.1f, f.rear() - f.wheelWidth / 2),
                Vec3(f.wheelWidth, d, d), BodyKit::kDark, Vec3(0, 90, 0));
}

void roundel(BodyKit& k) {
    k.pair({"Roundel", "coin", Vec3(k.f.width / 2 + 0.01f, (k.f.underside + k.at.beltline) / 2 + 0.04f, 0.05f),
            Vec3(0.4f, 0.4f, 0.02f), Vec3(0, 90, 0), Colour{0.96f, 0.96f, 0.96f, 1}});
}

struct Extra {
    const char* name;
    void (*add)(BodyKit&);
};

// The one list of extras: building, name checks and the error text all read it, so a new add-on
// needs just its function and a row here.
constexpr std::array kExtras = {
    Extra{"spoiler", spoiler},       Extra{"wing", wing},
    Extra{"lightbar", lightbar},     Extra{"taxisign", taxisign},
    Extra{"beacon", beacon},         Extra{"roofrack", roofrack},
    Extra{"stripes", stripes},       Extra{"bullbar", bullbar},
    Extra{"spotlights", spotlights}, Extra{"exhausts", exhausts},
    Extra{"flares", flaresExtra},    Extra{"scoop", scoop},
    Extra{"skirts", skirts},         Extra{"mudflaps", mudflaps},
    Extra{"roundel", roundel},       Extra{"panels", panels},
    Extra{"sparewheel", sparewheel},
};

} // namespace

// Builds in the order the description lists them. A name listed twice is added twice, and an
// unknown one matches no row and adds nothing; problems() reports it before any build.
void addExtras(BodyKit& k) {
    for (const std::string& name : k.d.extras)
        for (const Extra& e : kExtras)
            if (name == e.name) e.add(k);
}

std::string carExtraNames() {
    std::string names;
    for (const Extra& e : kExtras) names += (names.empty() ? "" : ", ") + std::string(e.name);
    return names;
}

// Compares the text exactly, case included: "wing" is known, "Wing" is not.
bool isCarExtra(std::string_view name) {
    for (const Extra& e : kExtras)
        if (name == e.name) return true;
    return false;
}

} // namespace game::cars
