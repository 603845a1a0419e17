// The shapes every style builds with: boxes and wedges by their corners, the lower body, a glazed cabin,
// bumpers, lamps and windows.
#include <algorithm>
#include <cmath>

#include "game/cars/CarBody.h"
#include "game/cars/CarDesign.h"

namespace game::cars {

using engine::Colour;
using engine::Vec3;

Colour BodyKit::paint() const { return d.paint; }
Colour BodyKit::trim() const { return d.trim; }
Colour BodyKit::accent() const { return d.accent; }

BodyPart& BodyKit::box(std::string name, Vec3 a, Vec3 b, Colour c) {
    // Corners at x = 0.8 and x = -0.8 give centre 0 and size 1.6 whichever comes first, because
    // the difference is made absolute.
    return block(std::move(name), (a + b) * 0.5f, glm::abs(b - a), c);
}

BodyPart& BodyKit::block(std::string name, Vec3 centre, Vec3 size, Colour c) {
    return shape(std::move(name), "box", centre, size, c);
}

BodyPart& BodyKit::wedge(std::string name, Vec3 a, Vec3 b, Colour c, bool highAtFront) {
    // The renderer's ramp rises towards +z; turned round, it rises towards the rear.
    return shape(std::move(name), "ramp", (a + b) * 0.5f, glm::abs(b - a), c, Vec3(0, highAtFront ? 0 : 180, 0));
}

// The returned reference points into the parts list, so set fields through it at once: adding
// another part may move the list's storage. Fields after the colour keep their defaults, so a part
// is neither solid nor emissive until the caller says so.
BodyPart& BodyKit::shape(std::string name, std::string kind, Vec3 centre, Vec3 size, Colour c, Vec3 rotation) {
    parts.push_back({std::move(name), std::move(kind), centre, size, rotation, c});
    return parts.back();
}

void BodyKit::pair(const BodyPart& right) {
    // Both copies are taken before the list grows, so the argument may itself be an element of it.
    BodyPart r = right, l = right;
    r.name += "Right";
    l.name += "Left";
    r.centre.x = std::abs(right.centre.x);
    l.centre.x = -r.centre.x;
    l.rotation.y = -l.rotation.y; // a mirror image turns the other way about the vertical and fore-aft axes
    l.rotation.z = -l.rotation.z;
    parts.push_back(std::move(r));
    parts.push_back(std::move(l));
}

// Colours are matched exactly, so a part gets glass or chrome only if it was built with that very
// constant. Run it once, after the last part is added: glass and chrome turn white here, and a
// second pass would class them as paint or plastic.
void BodyKit::dress() {
    constexpr Colour kWhite{1, 1, 1, 1};
    for (BodyPart& p : parts) {
        if (p.colour == kGlass || p.colour == kChrome) {
            p.material = p.colour == kGlass ? "glass" : "chrome";
            p.colour = kWhite; // the material's own glass and chrome
        } else if (p.emissive) {
            p.material = "light";
            p.halo = p.colour == kHeadlamp ? 0.35f : 0.25f;
        } else if (p.colour == paint() || p.colour == accent()) {
            p.material = "paint";
        } else {
            p.material = "plastic";
        }
    }
}

// Call this before the cabin and bumpers, which read the beltline and bumper heights it sets.
void hull(BodyKit& k, float beltline, float noseDrop, float noseLength) {
    const CarFrame& f = k.f;
    const float w = f.width / 2;
    // With a beltline of 0.9 and a drop of 0.2 the hull stops at 0.7, and the nose wedge and deck
    // fill the rest up to 0.9. A negative drop counts as none.
    const float lower = beltline - std::max(noseDrop, 0.0f);
    k.box("Hull", Vec3(-w, f.underside, f.rear()), Vec3(w, lower, f.front()), k.paint()).solid = true;
    if (noseDrop > 0) {
        k.wedge("Nose", Vec3(-w, lower, f.front() - noseLength), Vec3(w, beltline, f.front()), k.paint(), false);
        k.box("Deck", Vec3(-w, lower, f.rear()), Vec3(w, beltline, f.front() - noseLength), k.paint()).solid = true;
    }
    k.at.beltline = k.at.hood = k.at.deck = beltline;
    // Measured from the lowered top, so the lamps stay below the front edge of a sloping nose.
    k.at.lamps = lower - 0.09f;
    k.at.bumper = f.underside + 0.1f;
}

void cabin(BodyKit& k, float rear, float front, float screenRake, float rearRake, float inset) {
    const float base = k.at.beltline, top = k.f.height, roofT = 0.06f;
    const float w = k.f.width / 2 - inset;
    // The rakes eat into the cabin's length: rear -1.2, front 0.8, screen rake 0.5 and rear rake
    // 0.3 leave a flat roof from -0.9 to 0.3.
    const float roofFront = front - screenRake, roofRear = rear + rearRake;
    // Without a rake there is no wedge, and the glass box itself ends in an upright face.
    if (screenRake > 0)
        k.wedge("Windscreen", Vec3(-w, base, roofFront), Vec3(w, top - roofT, front), BodyKit::kGlass, false);
    if (rearRake > 0)
        k.wedge("RearWindow", Vec3(-w, base, rear), Vec3(w, top - roofT, roofRear), BodyKit::kGlass, true);
    k.box("Cabin", Vec3(-w, base, roofRear), Vec3(w, top - roofT, roofFront), BodyKit::kGlass).solid = true;
    k.box("Roof", Vec3(-w - 0.01f, top - roofT, roofRear - 0.03f), Vec3(w + 0.01f, top, roofFront + 0.03f), k.paint())
        .solid = true;
    const float mid = (roofFront + roofRear) / 2;
    // One box spans both sides; standing 1 cm proud keeps its outer faces from coinciding with the
    // glass.
    k.box("Pillar", Vec3(-w - 0.01f, base, mid - 0.05f), Vec3(w + 0.01f, top - roofT, mid + 0.05f), k.paint());
    k.at.roof = top;
    k.at.roofFront = roofFront;
    k.at.roofRear = roofRear;
    k.at.roofWidth = 2 * w;
}

void bumpers(BodyKit& k) {
    const CarFrame& f = k.f;
    const float w = f.width / 2 - 0.04f, y = k.at.bumper;
    // Each bumper sinks 3 cm into the body and sticks out 7 cm, so it overlaps the end face
    // without a gap.
    k.box("BumperFront", Vec3(-w, y - 0.09f, f.front() - 0.03f), Vec3(w, y + 0.09f, f.front() + 0.07f), k.trim());
    k.box("BumperRear", Vec3(-w, y - 0.09f, f.rear() - 0.07f), Vec3(w, y + 0.09f, f.rear() + 0.03f), k.trim());
}

void lamps(BodyKit& k, float frontLamps, float rearLamps) {
    const CarFrame& f = k.f;
    k.pair({"Headlamp", "box", Vec3(f.width / 2 - 0.27f, frontLamps, f.front() + 0.01f), Vec3(0.3f, 0.11f, 0.04f),
            Vec3(0), BodyKit::kHeadlamp, true});
    k.pair({"Taillamp", "box", Vec3(f.width / 2 - 0.2f, rearLamps, f.rear() - 0.01f), Vec3(0.26f, 0.1f, 0.04f), Vec3(0),
            BodyKit::kTaillamp, true});
    // The metre left out clears both headlamps: on a 1.7 m body the grille reaches 0.35 m from the
    // middle and the lamps begin at 0.43 m. Bodies of about 1.2 m or less get no grille.
    const float grille = f.width - 1.0f;
    if (grille > 0.2f)
        k.block("Grille", Vec3(0, frontLamps - 0.01f, f.front() + 0.012f), Vec3(grille, 0.13f, 0.03f), BodyKit::kDark);
}

void bumpersAndLamps(BodyKit& k, float frontLamps, float rearLamps) {
    bumpers(k);
    lamps(k, frontLamps, rearLamps);
}

// Sizes are plain differences here, so top must exceed bottom and front must exceed rear. Shifting
// the centre by half the 1.6 cm thickness rests the pane's inner face on the cab's side.
void sideWindows(BodyKit& k, float halfWidth, float rear, float front, float bottom, float top) {
    BodyPart window{"Window",
                    "box",
                    Vec3(halfWidth + 0.008f, (bottom + top) / 2, (rear + front) / 2),
                    Vec3(0.016f, top - bottom, front - rear),
                    Vec3(0),
                    BodyKit::kGlass};
    k.pair(window);
}

void frontWindow(BodyKit& k, float at, float halfWidth, float bottom, float top) {
    // The pane grows forward from the given z, so pass the cab's front face.
    k.box("FrontWindow", Vec3(-halfWidth, bottom, at), Vec3(halfWidth, top, at + 0.016f), BodyKit::kGlass);
}

} // namespace game::cars
