// The turtle's markers (behaviour pieces placed where the course has got to) and its jumps.
#include <algorithm>
#include <cmath>

#include "game/track/TrackTurtle.h"

namespace game {

using engine::Vec3;

namespace {

constexpr float kRunUp = 40;         ///< m before a lip driven at the jump's speed
constexpr float kCarPosAhead = 8;    ///< m past a handover where the parking section starts
constexpr float kSpikesLength = 4;   ///< m along the course of a strip of spikes (its prototype's length)
constexpr float kSideJumpSpeed = 80; ///< km/h a side jump is planned at, at least: it starts above 70

// Only the horizontal part of the direction counts. The result is in degrees, 0 along +z and 90
// along +x, the same sense as m_yaw, so it can be passed to copy as it is.
float yawOf(const Vec3& forward) { return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f; }

/// The zones every piece of that kind places across the track.
const char* zonePrototype(PieceKind kind) {
    // Null tells placeMarker that the kind is more than a plain zone, and it then goes on to its
    // own switch.
    switch (kind) {
    case PieceKind::StuntOn: return prototype::kStuntOn;
    case PieceKind::StuntOff: return prototype::kStuntOff;
    case PieceKind::Grip: return prototype::kGripZone;
    case PieceKind::Lose: return prototype::kLoseZone;
    case PieceKind::SideOn: return prototype::kSideJump;
    case PieceKind::RigidOn: return prototype::kRigidOn;
    case PieceKind::RigidOff: return prototype::kRigidOff;
    case PieceKind::CameraUp: return prototype::kCameraUp;
    case PieceKind::Barrier: return prototype::kBarrier;
    case PieceKind::Landing: return prototype::kLanding;
    case PieceKind::Lights: return prototype::kLights;
    case PieceKind::EndCamera: return prototype::kEndCamera;
    default: return nullptr;
    }
}

/// The route point `metres` before (negative) or after point i along the route, by walking it.
std::size_t walk(const std::vector<RoutePoint>& points, std::size_t i, float metres) {
    // Distances are summed from point to point, so the result is the first point at or past the
    // distance: with points 2 m apart, -9 goes back five points, which is 10 m. At either end of
    // the route next equals i and the walk stops there, short of the distance. The list must not
    // be empty.
    float left = std::abs(metres);
    while (left > 0) {
        const std::size_t next = metres < 0 ? (i == 0 ? 0 : i - 1) : std::min(i + 1, points.size() - 1);
        if (next == i) break;
        left -= glm::length(points[next].position - points[i].position);
        i = next;
    }
    return i;
}

} // namespace

void TrackTurtle::placeMarker(const PieceSpec& piece) {
    const Vec3 up(0, 1, 0);
    // The limit is half the width of the last piece laid, not of the one that follows; an offset
    // of exactly half still passes.
    if (std::abs(piece.offset) > m_width / 2)
        return fail(piece, "offset " + std::to_string(static_cast<int>(piece.offset)) + " m is off the track");
    const Vec3 at = m_pos + rightward() * piece.offset;
    const bool respawn = piece.kind == PieceKind::Checkpoint || piece.kind == PieceKind::Handover;
    // While a gap is pending, m_pos is already on its far side but the last route point is still
    // the lip, so a respawn recorded now would be tied to the take-off.
    if (respawn && m_gap) return fail(piece, "a car cannot be put back over a gap: place it on track");
    // There is no return here: a side jump also has a zone, which the next line places.
    if (piece.kind == PieceKind::SideOn) m_speedMarks.push_back({at, kSideJumpSpeed, piece.line, piece.word});
    if (const char* zone = zonePrototype(piece.kind)) return copy(zone, piece.line, at, m_yaw, m_width);
    switch (piece.kind) {
    case PieceKind::Checkpoint:
        copy(prototype::kCheckpoint, piece.line, at + up * kRespawnHeight, m_yaw, m_width);
        // The index stays valid later on, because resolveJump erases and inserts points only from
        // the landing piece's first point onwards, behind everything recorded before it.
        m_out.route.respawns.push_back({m_out.route.points.size() - 1, piece.line});
        return;
    case PieceKind::SavePoint: return copy(prototype::kSavePoint, piece.line, at, m_yaw);
    case PieceKind::Reset: return copy(prototype::kResetPoint, piece.line, at + up * kRespawnHeight, m_yaw, m_width);
    case PieceKind::Nos: return copy(prototype::kNos, piece.line, at, m_yaw);
    case PieceKind::Handover:
        for (const PieceCopy& c : m_out.copies)
            if (c.prototype == prototype::kCarPos) return fail(piece, "a level has one parking section");
        copy(prototype::kHandover, piece.line, at, m_yaw, m_width);
        copy(prototype::kCarPos, piece.line, at + heading() * kCarPosAhead + up * kRespawnHeight, m_yaw);
        m_out.route.respawns.push_back({m_out.route.points.size() - 1, piece.line});
        // Being nonzero from here on, this makes addRoute cap the speed of all later stretches and
        // makes resolveJump refuse jumps that need more.
        m_parkingLine = piece.line;
        return;
    case PieceKind::Hurdle: copy(prototype::kHurdle, piece.line, at, m_yaw); return addObstacle(piece, 1.6f, 1);
    case PieceKind::Pins: return copy(prototype::kPins, piece.line, at, m_yaw);
    case PieceKind::Spikes:
        // The copy is placed by its middle, 2 m on, so that the strip begins at the marker;
        // addObstacle moves the obstacle ahead by the same 2 m.
        copy(prototype::kSpikes, piece.line, at + heading() * (kSpikesLength / 2), m_yaw);
        return addObstacle(piece, 1.5f, kSpikesLength);
    case PieceKind::Traffic: copy(prototype::kTraffic, piece.line, at, m_yaw); return addObstacle(piece, 1.2f, 4.6f);
    case PieceKind::Helicopter: return copy(prototype::kHelicopter, piece.line, at, m_yaw);
    case PieceKind::Box: return copy(prototype::kBox, piece.line, at, m_yaw);
    default: return;
    }
}

void TrackTurtle::addObstacle(const PieceSpec& piece, float halfWidth, float length) {
    const float ahead = piece.kind == PieceKind::Spikes ? length / 2 : 0;
    m_obstacles.push_back(
        {m_out.route.points.size() - 1, ahead, piece.offset, halfWidth, length, piece.line, piece.word});
}

// --- jumps -----------------------------------------------------------------------------------------------

void TrackTurtle::resolveJump(std::size_t first) {
    // The gap is copied out and cleared before anything can fail, so that a jump that cannot be
    // solved is reported once and the next piece is laid as ordinary track.
    const PendingGap gap = *m_gap;
    m_gap.reset();
    auto& points = m_out.route.points;
    if (first >= points.size()) return; // the landing piece failed and laid nothing
    // Distances along the jump are measured horizontally from the lip in the take-off direction,
    // even when the landing piece is a curve.
    const Vec3 h(std::sin(gap.yaw * 3.14159265f / 180), 0, std::cos(gap.yaw * 3.14159265f / 180));
    JumpSide side;
    side.lipY = gap.lipPoint.y;
    side.angle = gap.angle;
    side.gap = gap.piece.length;
    for (std::size_t i = first; i < points.size(); ++i) {
        // The landing profile must run strictly forward, so a point that gets no further than the
        // one before is left out, as on a curve that turns back. After a 20 m gap onto a straight,
        // x begins at 20.
        const float x = glm::dot(points[i].position - gap.lipPoint, h);
        if (side.landing.empty() || x > side.landing.back().x) side.landing.emplace_back(x, points[i].position.y);
    }
    JumpSpeeds speeds;
    std::string why;
    if (!solveJump(side, speeds, &why)) return fail(gap.piece, why);
    // The planned approach is capped at this speed after a handover, so a jump with a higher
    // minimum could not be cleared.
    if (m_parkingLine && speeds.minSpeed > kParkingSpeed)
        return fail(gap.piece, "needs " + std::to_string(static_cast<int>(std::lround(speeds.minSpeed))) +
                                   " km/h to clear; the parking section after the handover at line " +
                                   std::to_string(m_parkingLine) + " is driven at " +
                                   std::to_string(static_cast<int>(kParkingSpeed)) + " km/h at most");
    // The landing's points the car flies over give way to the arc.
    std::size_t keep = first;
    while (keep + 2 < points.size() && glm::dot(points[keep].position - gap.lipPoint, h) < speeds.touchdownAt) ++keep;
    // With landing points at x = 20, 22, 24 to 30 and a touchdown at 23, those at 20 and 22 go.
    // The loop's bound leaves the last two points in place, so points[first] still exists below.
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(first),
                 points.begin() + static_cast<std::ptrdiff_t>(keep));
    // Taken after the erase and before addArc inserts, so the growth in size is the number of arc
    // points. With first = 40 and 11 arc points, the landing's index becomes 51.
    const std::size_t before = points.size();
    addArc(gap, side, speeds.speed, glm::dot(points[first].position - gap.lipPoint, h), first);
    const RouteJump jump{
        gap.lip, first + (points.size() - before), speeds.minSpeed, speeds.speed, speeds.maxSpeed, gap.piece.line};
    // The run-up was laid before the jump was known, so its planned speed is replaced here, up to
    // and including the lip.
    for (std::size_t i = walk(points, gap.lip, -kRunUp); i <= gap.lip; ++i) points[i].speed = speeds.speed;
    m_out.route.jumps.push_back(jump);
    placeJumpZones(jump);
    if (gap.piece.slowmo) {
        const std::size_t lip = walk(points, jump.lip, -3), after = walk(points, jump.landing, 16);
        copy(prototype::kStuntOn, gap.piece.line, points[lip].position, yawOf(points[lip].forward), points[lip].width);
        copy(prototype::kStuntOff, gap.piece.line, points[after].position, yawOf(points[after].forward),
             points[after].width);
    }
}

void TrackTurtle::addArc(const PendingGap& gap, const JumpSide& side, float speed, float until, std::size_t at) {
    auto& points = m_out.route.points;
    const Vec3 h(std::sin(gap.yaw * 3.14159265f / 180), 0, std::cos(gap.yaw * 3.14159265f / 180));
    std::vector<RoutePoint> arc;
    // An arc point falls every 2 m or less, measured horizontally. The loop leaves out both ends,
    // which are the lip and the first kept landing point: for 24 m there are 12 steps and 11
    // points, and for 2 m or less none.
    const int steps = std::max(1, static_cast<int>(std::ceil(until / 2)));
    Vec3 last = gap.lipPoint;
    for (int k = 1; k < steps; ++k) {
        const float x = until * static_cast<float>(k) / static_cast<float>(steps);
        // arcHeight gives a height in the same terms as lipY, so lipY is taken off before
        // lipPoint, which already contains it, is added.
        const Vec3 p = gap.lipPoint + h * x + Vec3(0, arcHeight(side, speed, x) - side.lipY, 0);
        arc.push_back({p, glm::normalize(p - last), 0, 0, speed, speed, true, gap.piece.line});
        last = p;
    }
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), arc.begin(), arc.end());
}

// Before the lip the attitude lock goes on (a flight at normal gravity, the car held level); after the
// landing it goes off again.
void TrackTurtle::placeJumpZones(const RouteJump& jump) {
    const auto& points = m_out.route.points;
    // The landing index must already count the inserted arc points. Only the landing piece lies
    // beyond it so far, so on a landing shorter than 12 m the second zone goes to its last point.
    const std::size_t on = walk(points, jump.lip, -9), off = walk(points, jump.landing, 12);
    copy(prototype::kRigidOn, jump.line, points[on].position, yawOf(points[on].forward), points[on].width);
    copy(prototype::kRigidOff, jump.line, points[off].position, yawOf(points[off].forward), points[off].width);
}

} // namespace game
