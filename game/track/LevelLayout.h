#pragma once
// A level laid out: the track's geometry, the behaviour pieces to copy from their prototypes, and the
// route a driver follows. Everything is in world coordinates of the level's frame: the start pad's top at
// y = 0 under the origin, the course leading off along +z.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/track/LevelRoute.h"
#include "game/track/TrackLook.h"

namespace game {

/// How a part of the track is drawn and whether it is solid.
enum class PartShape { Box, Ramp, Cylinder };

/// One generated object of the track: a slab, a launch ramp, an edge line, a support.
struct TrackPart {
    std::string name; ///< "Straight 7": the piece and its line
    PartShape shape = PartShape::Box;
    engine::Vec3 position{0}; ///< centre of the shape (m)
    engine::Quat rotation{1, 0, 0, 0};
    engine::Vec3 size{1}; ///< m, the box the shape fills
    TrackSurface look;    ///< its material and tint
    bool solid = true;    ///< has a collider (the car drives on it or hits it)
    bool shadows = true;  ///< casts shadows
};

/// A behaviour piece: a copy of the prototype of that name under /LevelPieces, at a pose.
struct PieceCopy {
    std::string prototype; ///< "Checkpoint", "Coin", "ParkingBay", ...
    int line = 0;          ///< the level file's line that placed it
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
    /// m: what the copy's trigger box spans across the course (x) and along it (z); 0 keeps the prototype's.
    float width = 0;
    float length = 0;
};

struct LevelLayout {
    std::string file;
    std::string name;
    TrackLook look;
    std::vector<TrackPart> parts;
    std::vector<PieceCopy> copies;
    LevelRoute route;
    engine::Vec3 lowest{0}, highest{0}; ///< corners of the box around every solid part (m)
};

/// Names of the prototypes the layout copies, as they sit under /LevelPieces.
namespace prototype {
inline constexpr const char* kFailZone = "FailZone";
inline constexpr const char* kCheckpoint = "Checkpoint";
inline constexpr const char* kSavePoint = "SavePoint";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kResetPoint = "ResetPoint";
inline constexpr const char* kNos = "Nos";
inline constexpr const char* kStuntOn = "StuntOn";
inline constexpr const char* kStuntOff = "StuntOff";
inline constexpr const char* kGripZone = "GripZone";
inline constexpr const char* kLoseZone = "LoseZone";
inline constexpr const char* kSideJump = "SideJump";
inline constexpr const char* kRigidOn = "RigidOn";
inline constexpr const char* kRigidOff = "RigidOff";
inline constexpr const char* kCameraUp = "CameraUp";
inline constexpr const char* kHandover = "ParkingHandover";
inline constexpr const char* kCarPos = "CAR_POS";
inline constexpr const char* kHurdle = "Hurdle";
inline constexpr const char* kPins = "Pins";
inline constexpr const char* kSpikes = "Spikes";
inline constexpr const char* kTraffic = "TrafficCar";
inline constexpr const char* kBarrier = "Barrier";
inline constexpr const char* kHelicopter = "Helicopter";
inline constexpr const char* kLanding = "LandingZone";
inline constexpr const char* kBox = "BreakableBox";
inline constexpr const char* kLights = "BlinkingLights";
inline constexpr const char* kEndCamera = "EndingCamera";
inline constexpr const char* kWater = "Water";
inline constexpr const char* kParkingBay = "ParkingBay";
} // namespace prototype

} // namespace game
