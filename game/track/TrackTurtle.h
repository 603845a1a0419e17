#pragma once
// Lays a level's pieces one after another from the start pad, as a turtle walks: each piece starts where
// the last one ended, heading the way it ended. Each piece adds its track parts, its behaviour pieces and
// its stretch of the route; a gap waits for its landing, then becomes the jump's arc.
#include <optional>
#include <string>
#include <vector>

#include "game/track/JumpArc.h"
#include "game/track/LevelError.h"
#include "game/track/LevelLayout.h"
#include "game/track/LevelPlan.h"

namespace game {

/// Something on the track the route must steer round (hurdles, spikes, traffic).
struct Obstacle {
    std::size_t point = 0; ///< route index of the marker that placed it
    float ahead = 0;       ///< m from that point to its middle
    float offset = 0;      ///< m right of the centre line
    float halfWidth = 0;   ///< m across, each side of its middle
    float length = 0;      ///< m along the course
    int line = 0;
    std::string word;
};

/// Coins strung along the route points of one line's piece.
struct CoinRun {
    int line = 0;
    int count = 0;
};

/// A marker the route must reach at a speed: a side jump starts only above 70 km/h.
struct SpeedMark {
    engine::Vec3 at{0};
    float above = 0; ///< km/h the route must plan for here, at least
    int line = 0;
    std::string word;
};

/// km/h the parking section after a handover is driven at, at most: the car is held to 50 km/h there.
inline constexpr float kParkingSpeed = 45;

/// m above the track of a checkpoint's, reset point's or handover's origin: a reset puts the car 0.7 m
/// below it, which is where a car stands that was dropped at 1 m above the start pad.
inline constexpr float kRespawnHeight = 1.7f;
/// m, thickness of a track slab.
inline constexpr float kSlabThickness = 0.8f;

class TrackTurtle {
public:
    TrackTurtle(const LevelPlan& plan, std::string file, LevelLayout& out, LevelErrors& errors);

    /// Lays one piece or places one marker where the course has got to.
    void lay(const PieceSpec& piece);
    /// After the last piece: the course must have ended in its finish bay.
    void end();

    const std::vector<Obstacle>& obstacles() const { return m_obstacles; }
    const std::vector<CoinRun>& coinRuns() const { return m_coins; }
    const std::vector<SpeedMark>& speedMarks() const { return m_speedMarks; }

private:
    struct PendingGap {
        PieceSpec piece;
        std::size_t lip = 0; ///< route index of the lip
        engine::Vec3 lipPoint{0};
        float angle = 0; ///< take-off angle (rad)
        float yaw = 0;
    };

    void fail(const PieceSpec& piece, std::string message);
    float widthOf(const PieceSpec& piece, float fallback) const;
    engine::Vec3 heading() const;
    engine::Vec3 rightward() const;

    void layTrack(const PieceSpec& piece);
    void layStart(const PieceSpec& piece);
    void layStraight(const PieceSpec& piece, const TrackSurface& top, float width, float speed);
    void laySlope(const PieceSpec& piece);
    void layKicker(const PieceSpec& piece);
    void layGap(const PieceSpec& piece);
    void layCurve(const PieceSpec& piece);
    void layWater(const PieceSpec& piece);
    void layFinishBay(const PieceSpec& piece);
    void placeMarker(const PieceSpec& piece);
    void resolveJump(std::size_t firstLanding);
    void addArc(const PendingGap& gap, const JumpSide& side, float speed, float until, std::size_t at);
    void placeJumpZones(const RouteJump& jump);
    void addObstacle(const PieceSpec& piece, float halfWidth, float length);

    /// A slab whose top runs along the centre line from `from` to `to` (surface points), with edge lines.
    void addSlab(const std::string& name, const engine::Vec3& from, const engine::Vec3& to, float width,
                 const TrackSurface& top, float extend = 0.02f, bool edges = true);
    void addPart(TrackPart part) { m_out.parts.push_back(std::move(part)); }
    /// Route points every 2 m or less from `from` (left out when it is the last point already) to `to`.
    void addRoute(const engine::Vec3& from, const engine::Vec3& to, float width, float speed, int line);
    void copy(const char* prototype, int line, const engine::Vec3& at, float yaw, float width = 0, float length = 0);
    std::string partName(const PieceSpec& piece) const;

    const LevelPlan& m_plan;
    std::string m_file;
    LevelLayout& m_out;
    LevelErrors& m_errors;
    engine::Vec3 m_pos{0}; ///< where the next piece starts, on the surface
    float m_yaw = 0;       ///< degrees; 0 along +z, positive to the right
    float m_width = 10;    ///< m, width of the last piece
    float m_endAngle = 0;  ///< rad, the last piece's climb where it ends (a jump's take-off angle)
    float m_lipY = 0;      ///< height the last piece ends at for a car leaving it (a kicker's lip)
    std::optional<PendingGap> m_gap;
    int m_kickerLine = 0; ///< line of a kicker still waiting for its gap
    bool m_started = false, m_finished = false;
    float m_laid = 0;      ///< m of course laid so far
    int m_parkingLine = 0; ///< the handover's line, once the course has passed it: the parking section
    std::vector<Obstacle> m_obstacles;
    std::vector<SpeedMark> m_speedMarks;
    std::vector<CoinRun> m_coins;
};

} // namespace game
