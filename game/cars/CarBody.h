#pragma once
// The visible body of a car as a list of generated shapes, and the styles that lay them out.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace game {

class CarDesign;

namespace cars {

/// Where a car's parts go: metres, x to the right, y up from the road with the car at rest, z forward from
/// the middle of the body.
struct CarFrame {
    float width = 0, height = 0, length = 0; ///< the body
    float wheelRadius = 0, wheelWidth = 0;
    float frontAxle = 0, rearAxle = 0; ///< z of the wheel centres
    float track = 0;                   ///< x of the right wheels' centres (the left ones at -track)
    float underside = 0;               ///< y of the body's underside

    float front() const { return length / 2; }
    float rear() const { return -length / 2; }
};

/// One visible part: a shape of the renderer placed in the car's frame.
struct BodyPart {
    std::string name;
    std::string shape; ///< a MeshRenderer shape
    engine::Vec3 centre{0};
    engine::Vec3 size{1};
    engine::Vec3 rotation{0}; ///< Euler degrees
    engine::Colour colour;
    bool emissive = false;
    bool solid = false;             ///< part of the volume the body's collider covers
    const char* material = "plain"; ///< the library's material (engine/render/Material.h); colour tints it
    float halo = 0;                 ///< m, the glow around a lamp
};

/// Heights and places that the add-ons sit on, as the style's main parts leave them.
struct Anchors {
    float beltline = 0;                ///< top of the body sides
    float hood = 0;                    ///< top of the hood (front deck)
    float deck = 0;                    ///< top of the boot (rear deck)
    float roof = 0;                    ///< top of the roof
    float roofFront = 0, roofRear = 0; ///< z of the flat roof's ends
    float roofWidth = 0;
    float lamps = 0;   ///< y of the head and tail lamps
    float bumper = 0;  ///< y of the bumpers' middle
    bool open = false; ///< no roof to put things on
};

/// What a style builds with: the description, its frame, the colours, and the parts list.
class BodyKit {
public:
    BodyKit(const CarDesign& design, const CarFrame& frame) : d(design), f(frame) {}

    const CarDesign& d;
    const CarFrame& f;
    Anchors at;
    std::vector<BodyPart> parts;

    engine::Colour paint() const;
    engine::Colour trim() const;
    engine::Colour accent() const;
    static constexpr engine::Colour kGlass{0.16f, 0.22f, 0.3f, 1};
    static constexpr engine::Colour kDark{0.08f, 0.08f, 0.09f, 1};
    static constexpr engine::Colour kChrome{0.78f, 0.8f, 0.83f, 1};
    static constexpr engine::Colour kHeadlamp{1, 0.96f, 0.78f, 1};
    static constexpr engine::Colour kTaillamp{0.9f, 0.08f, 0.06f, 1};
    static constexpr engine::Colour kSeat{0.2f, 0.18f, 0.17f, 1};

    /// A box between two corners (any order).
    BodyPart& box(std::string name, engine::Vec3 a, engine::Vec3 b, engine::Colour c);
    /// A box at a centre with a size.
    BodyPart& block(std::string name, engine::Vec3 centre, engine::Vec3 size, engine::Colour c);
    /// A wedge between two corners, rising from its low end to its high end along z.
    BodyPart& wedge(std::string name, engine::Vec3 a, engine::Vec3 b, engine::Colour c, bool highAtFront);
    /// Any shape at a centre with a size and rotation.
    BodyPart& shape(std::string name, std::string kind, engine::Vec3 centre, engine::Vec3 size, engine::Colour c,
                    engine::Vec3 rotation = engine::Vec3(0));
    /// A part and its mirror image on the left (the given centre is the right one, x > 0).
    void pair(const BodyPart& right);
    /// Gives every part the material its colour stands for: glass, chrome, lamps that shine with a halo,
    /// paint with its highlight for the body's colours, plastic for trim and the cabin's fittings.
    void dress();
};

// --- parts shared by the styles (CarBodyKit.cpp) -----------------------------------------------------------

/// The lower body from the underside to the beltline over the whole length; with a nose drop, the hood
/// slopes down to the front over noseLength.
void hull(BodyKit& k, float beltline, float noseDrop, float noseLength);
/// A glazed cabin between z rear and front on the beltline up to the roof, with raked front and rear
/// screens, a roof panel and centre pillars in the paint colour; inset narrows it on each side.
void cabin(BodyKit& k, float rear, float front, float screenRake, float rearRake, float inset);
/// Bumpers at both ends at the bumper height; head lamps, tail lamps and a grille at their heights.
void bumpers(BodyKit& k);
void lamps(BodyKit& k, float frontLamps, float rearLamps);
void bumpersAndLamps(BodyKit& k, float frontLamps, float rearLamps);
/// A glass panel on the outside of a box-like cab: sides (x = ±halfWidth) or front (z = at).
void sideWindows(BodyKit& k, float halfWidth, float rear, float front, float bottom, float top);
void frontWindow(BodyKit& k, float at, float halfWidth, float bottom, float top);
/// Adds each of the description's extras.
void addExtras(BodyKit& k);
/// The known extras, comma-separated, and whether a name is one.
std::string carExtraNames();
bool isCarExtra(std::string_view name);

// --- styles (CarStyles.cpp; the bodies in CarBodyRoad.cpp, CarBodyUtility.cpp, CarBodyOpen.cpp) ----------

/// How a style sits on its wheels and lays out its body.
struct CarStyle {
    const char* name;
    float wheelbase;  ///< share of the body length between the axles
    float axleShift;  ///< m: the axles' middle behind (-) or ahead of (+) the body's middle
    float underside;  ///< the body's underside height, in wheel diameters
    float tyreOut;    ///< m: how far the tyre's outer face stands beyond the body side
    float suspension; ///< m: suspension length at rest
    float sag;        ///< m: how far the car sinks on its springs at rest
    float dragArea;   ///< drag coefficient × frontal area share (1 for a brick the body's size)
    float comHeight;  ///< the centre of mass above the road, in wheel diameters
    void (*build)(BodyKit&);
};

const CarStyle* findCarStyle(std::string_view name);
/// Every style name, comma-separated, for messages.
std::string carStyleNames();

/// The frame a description gives with its style.
CarFrame carFrame(const CarDesign& d, const CarStyle& style);
/// The style's body parts plus the extras.
std::vector<BodyPart> bodyParts(const CarDesign& d, const CarStyle& style, const CarFrame& frame);

// The styles, by family.
void buildHatch(BodyKit& k);
void buildCity(BodyKit& k);
void buildSedan(BodyKit& k);
void buildWagon(BodyKit& k);
void buildCoupe(BodyKit& k);
void buildMuscle(BodyKit& k);
void buildSports(BodyKit& k);
void buildSupercar(BodyKit& k);
void buildConcept(BodyKit& k);
void buildRoadster(BodyKit& k);
void buildSuv(BodyKit& k);
void buildVan(BodyKit& k);
void buildPickup(BodyKit& k);
void buildTruck(BodyKit& k);
void buildJeep(BodyKit& k);
void buildMonster(BodyKit& k);
void buildBuggy(BodyKit& k);
void buildFormula(BodyKit& k);
void buildAmphibian(BodyKit& k);
void buildHydro(BodyKit& k);

} // namespace cars
} // namespace game
