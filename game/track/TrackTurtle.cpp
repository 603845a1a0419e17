/*
 * Turns a level's pieces into slabs, prototype copies and a driving route, by moving a position
 * and heading along the course. Each piece passes through lay, which checks the order of pieces
 * and then either places a marker or lays track from m_pos and m_yaw, leaving both at the piece's
 * end for the next. A gap only moves the position and is kept pending; the next track piece is
 * laid as its landing, and the jump is solved from the route points that piece added. Errors are
 * collected rather than thrown, and end must be called after the last piece to report an
 * unfinished course.
 */
#include "game/track/TrackTurtle.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

using engine::Vec3;

namespace {

constexpr float kRouteStep = 2;         ///< m between route points at most
constexpr float kEdgeWidth = 0.3f;      ///< m, the lines along both edges
constexpr float kSideInset = 0.12f;     ///< m the side band sits below the top and stands out from the sides
constexpr float kCurveSegment = 6;      ///< degrees a curve turns per slab at most
constexpr float kCornering = 5.5f;      ///< m/s² sideways a curve's sensible speed asks of a car
constexpr float kMaxGrade = 0.6f;       ///< m of climb per m on kickers
constexpr float kMaxSlopeGrade = 0.4f;  ///< m of climb per m on average on slopes (0.6 at the steepest)
constexpr float kMaxCurveGrade = 0.2f;  ///< the same along curves
constexpr float kSlopeSegment = 3;      ///< m of slope per slab at most
constexpr float kLongestCourse = 20000; ///< m of course a level may lay
constexpr float kBayPad = 26;           ///< m, the finish bay's pad
constexpr float kBayAt = 17;            ///< m from the pad's start to the parking space's middle

float radians(float degrees) { return degrees * 3.14159265f / 180.0f; }
float easeInOut(float t) { return t * t * (3 - 2 * t); }
// Yaw 0 gives +z and yaw 90 gives +x. The vector is level and of length 1, so multiplying it by
// metres moves along the ground.
Vec3 headingOf(float yaw) { return {std::sin(radians(yaw)), 0, std::cos(radians(yaw))}; }
engine::Quat yawRotation(float yaw) { return engine::quatFromEulerDegrees({0, yaw, 0}); }

} // namespace

// The plan, the layout and the error list are held by reference and must outlive the turtle.
TrackTurtle::TrackTurtle(const LevelPlan& plan, std::string file, LevelLayout& out, LevelErrors& errors)
    : m_plan(plan), m_file(std::move(file)), m_out(out), m_errors(errors), m_width(plan.width) {}

// Only records the error. The callers return straight after it, so a refused piece lays nothing
// and later pieces are still checked from the old position.
void TrackTurtle::fail(const PieceSpec& piece, std::string message) {
    m_errors.push_back({m_file, piece.line, piece.word, std::move(message)});
}

float TrackTurtle::widthOf(const PieceSpec& piece, float fallback) const {
    return piece.width > 0 ? piece.width : fallback;
}
Vec3 TrackTurtle::heading() const { return headingOf(m_yaw); }
// The heading turned a quarter to the right: at yaw 0 it is +x, and at yaw 90, where the heading
// is +x, it is -z.
Vec3 TrackTurtle::rightward() const { return {std::cos(radians(m_yaw)), 0, -std::sin(radians(m_yaw))}; }

std::string TrackTurtle::partName(const PieceSpec& piece) const {
    std::string name = piece.word;
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + " " + std::to_string(piece.line);
}

// --- what each line does ---------------------------------------------------------------------------------

void TrackTurtle::lay(const PieceSpec& piece) {
    // The order of these checks matters: markers leave before the length and kicker rules, so they
    // add no length and may stand between a kicker and its gap.
    if (m_finished) return fail(piece, "comes after the finish bay; a course ends in its bay");
    if (!isTrackPiece(piece.kind)) return placeMarker(piece);
    if (m_laid > kLongestCourse) return; // reported once
    // A curve counts by its arc length: a radius of 30 m through 90 degrees adds about 47.1 m.
    m_laid += piece.kind == PieceKind::Curve ? piece.radius * radians(std::abs(piece.angle)) : piece.length;
    // The piece that crosses the limit reports it. m_laid never shrinks, so the check above
    // silently drops all track after that.
    if (m_laid > kLongestCourse)
        return fail(piece, "the course is longer than " + std::to_string(static_cast<int>(kLongestCourse / 1000)) +
                               " km here; a level is at most that long");
    if (m_kickerLine && piece.kind != PieceKind::Gap)
        return fail(piece, "a kicker launches into a gap: the kicker at line " + std::to_string(m_kickerLine) +
                               " needs a gap right after it");
    if (!m_gap) return layTrack(piece);
    if (piece.kind == PieceKind::Gap || piece.kind == PieceKind::Kicker)
        return fail(piece, "the gap at line " + std::to_string(m_gap->piece.line) + " needs track to land on first");
    // Noted before the landing is laid, so that resolveJump can tell the landing's route points
    // from those before the gap. If the landing fails, the size has not changed and resolveJump
    // does nothing.
    const std::size_t first = m_out.route.points.size();
    layTrack(piece);
    resolveJump(first);
}

void TrackTurtle::end() {
    // A pending gap is reported instead of the missing bay, so the course's end gives one error
    // and not two.
    if (m_gap) return fail(m_gap->piece, "the gap has no landing: the course ends in the air");
    if (m_finished || m_plan.pieces.empty()) return;
    m_errors.push_back(
        {m_file, m_plan.pieces.back().line, m_plan.pieces.back().word, "the course ends here without a finish bay"});
}

void TrackTurtle::layTrack(const PieceSpec& piece) {
    const TrackLook& look = m_plan.look;
    switch (piece.kind) {
    case PieceKind::Start: return layStart(piece);
    case PieceKind::Straight:
        return layStraight(piece, look.road, widthOf(piece, m_plan.width), piece.speed > 0 ? piece.speed : 120);
    case PieceKind::Beam: {
        // Without a speed of its own, a beam is driven more slowly the narrower it is: 3.2 m gives
        // 64 km/h, 1.5 m is held at 40 and 5 m at 90.
        const float width = widthOf(piece, 3.2f);
        return layStraight(piece, look.beam, width,
                           piece.speed > 0 ? piece.speed : std::clamp(20 * width, 40.0f, 90.0f));
    }
    case PieceKind::Slope: return laySlope(piece);
    case PieceKind::Kicker: return layKicker(piece);
    case PieceKind::Gap: return layGap(piece);
    case PieceKind::Curve: return layCurve(piece);
    case PieceKind::Water: return layWater(piece);
    case PieceKind::FinishBay: return layFinishBay(piece);
    default: return;
    }
}

// --- track pieces ------------------------------------------------------------------------------------------

void TrackTurtle::layStart(const PieceSpec& piece) {
    const float length = piece.length > 0 ? piece.length : 16;
    const float width = std::max(widthOf(piece, m_plan.width), 12.0f);
    // The origin lies 6 m in from the pad's back edge, so a 16 m pad runs from z = -6 to z = 10,
    // and the route begins at the origin.
    const Vec3 back(0, 0, -6), front(0, 0, length - 6);
    addSlab("Start pad", back, front, width, m_plan.look.pad);
    addPart({"Start line", PartShape::Box, Vec3(0, 0.02f, 3), yawRotation(0), Vec3(width - 1, 0.04f, 0.8f),
             kTrackChecker, false, false});
    for (float side : {-1.0f, 1.0f})
        addPart({"Start post", PartShape::Box, Vec3(side * (width / 2 + 0.6f), 3, 3), yawRotation(0),
                 Vec3(0.5f, 6, 0.5f), m_plan.look.edge, false, true});
    addPart({"Start banner", PartShape::Box, Vec3(0, 6.2f, 3), yawRotation(0), Vec3(width + 1.7f, 1.2f, 0.3f),
             kTrackChecker, false, true});
    m_out.route.points.push_back({Vec3(0), Vec3(0, 0, 1), 0, width, 120, 120, false, piece.line});
    addRoute(Vec3(0), front, width, 120, piece.line);
    // The first respawn is route point 0, which was pushed just above.
    m_out.route.respawns.push_back({0, piece.line});
    m_pos = front;
    m_width = width;
    m_lipY = 0;
    m_started = true;
}

void TrackTurtle::layStraight(const PieceSpec& piece, const TrackSurface& top, float width, float speed) {
    // The heading has no height, so a straight stays level at the height where the last piece
    // ended.
    const Vec3 to = m_pos + heading() * piece.length;
    addSlab(partName(piece), m_pos, to, width, top);
    addRoute(m_pos, to, width, speed, piece.line);
    if (piece.coins) m_coins.push_back({piece.line, piece.coins});
    m_pos = to;
    m_width = width;
    // A gap right after this piece takes off level; layGap reads this angle.
    m_endAngle = 0;
    m_lipY = to.y;
}

// A slope eases in and out (its height follows 3t² - 2t³), so it meets level track without a kink and is
// steepest, at 1.5 times its average grade, halfway.
void TrackTurtle::laySlope(const PieceSpec& piece) {
    if (std::abs(piece.rise) > kMaxSlopeGrade * piece.length)
        return fail(piece, "too steep: at most 0.4 m of rise per m of length");
    const float width = widthOf(piece, m_plan.width);
    const float speed = piece.speed > 0 ? piece.speed : piece.rise > 0 ? 100 : 80;
    // At least two slabs, so that even a short slope is split at its middle. A length of 20 m
    // gives 7 slabs of about 2.86 m.
    const int segments = std::max(2, static_cast<int>(std::ceil(piece.length / kSlopeSegment)));
    const Vec3 start = m_pos;
    for (int k = 1; k <= segments; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(segments);
        // Measured from the slope's start and not from the last slab, so rounding does not add up
        // and the end lies at the full length and rise.
        const Vec3 to = start + heading() * (piece.length * t) + Vec3(0, piece.rise * easeInOut(t), 0);
        addSlab(partName(piece) + "." + std::to_string(k), m_pos, to, width, m_plan.look.road);
        addRoute(m_pos, to, width, speed, piece.line);
        m_pos = to;
    }
    if (piece.coins) m_coins.push_back({piece.line, piece.coins});
    m_width = width;
    m_endAngle = 0;
    m_lipY = m_pos.y;
}

void TrackTurtle::layKicker(const PieceSpec& piece) {
    if (piece.rise > kMaxGrade * piece.length) return fail(piece, "too steep: at most 0.6 m of rise per m of length");
    // Falls back on the width of the last piece, not the plan's, so the ramp matches the track
    // that leads to it.
    const float width = widthOf(piece, m_width);
    const Vec3 to = m_pos + heading() * piece.length;
    // A level slab runs under the ramp. Its edge lines are turned off because the kicker draws its
    // own along the incline.
    addSlab(partName(piece), m_pos, to, width, m_plan.look.road, 0.02f, false);
    addPart({partName(piece) + " ramp", PartShape::Ramp,
             m_pos + heading() * (piece.length / 2) + Vec3(0, piece.rise / 2, 0), yawRotation(m_yaw),
             Vec3(width, piece.rise, piece.length), m_plan.look.kicker, true, true});
    // White edges up the ramp and a band along its lip, so it reads as a ramp from afar.
    const engine::Quat up = engine::quatFromEulerDegrees({-std::atan2(piece.rise, piece.length) * 57.29578f, m_yaw, 0});
    const float slant = std::sqrt(piece.length * piece.length + piece.rise * piece.rise);
    const Vec3 middle = m_pos + heading() * (piece.length / 2) + Vec3(0, piece.rise / 2 + 0.02f, 0);
    for (float side : {-1.0f, 1.0f})
        addPart({partName(piece) + " edge", PartShape::Box, middle + rightward() * (side * (width / 2 - 0.25f)), up,
                 Vec3(kEdgeWidth, 0.04f, slant), m_plan.look.edge, false, false});
    addPart({partName(piece) + " lip", PartShape::Box, to + Vec3(0, piece.rise - 0.15f, 0) - heading() * 0.16f,
             yawRotation(m_yaw), Vec3(width, 0.3f, 0.3f), m_plan.look.edge, false, false});
    // The route climbs to the lip, and its last point there is what layGap takes as the take-off
    // point.
    addRoute(m_pos, to + Vec3(0, piece.rise, 0), width, 120, piece.line);
    if (piece.coins) m_coins.push_back({piece.line, piece.coins});
    // The position stays at the foot's height, so the gap's rise counts from there: after a 2 m
    // kicker, a gap with rise 0 lands 2 m below the lip.
    m_pos = to;
    m_width = width;
    // A rise of 2 m over 8 m gives about 0.245 rad, or 14 degrees.
    m_endAngle = std::atan2(piece.rise, piece.length);
    m_lipY = to.y + piece.rise;
    m_kickerLine = piece.line;
}

void TrackTurtle::layGap(const PieceSpec& piece) {
    if (m_out.route.points.empty()) return fail(piece, "a gap needs track to take off from");
    // Take-off is the last route point with the angle and heading of the piece just laid. They are
    // stored now because the landing piece will change m_endAngle and may change m_yaw.
    PendingGap gap{piece, m_out.route.points.size() - 1, m_out.route.points.back().position, m_endAngle, m_yaw};
    m_gap = gap;
    m_kickerLine = 0;
    // Moves to where the landing starts without adding route points; resolveJump fills the space
    // between with the arc.
    m_pos = m_pos + heading() * piece.length + Vec3(0, piece.rise, 0);
    if (piece.coins) m_coins.push_back({piece.line, piece.coins});
}

void TrackTurtle::layCurve(const PieceSpec& piece) {
    const float width = widthOf(piece, m_plan.width);
    const float arc = piece.radius * radians(std::abs(piece.angle));
    if (std::abs(piece.rise) > kMaxCurveGrade * arc)
        return fail(piece, "climbs too steeply: at most 0.2 m of rise per m along the curve");
    // A 90 degree curve becomes 15 slabs of 6 degrees. The turn per slab keeps the angle's sign,
    // positive to the right, while the lengths use its size.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(piece.angle) / kCurveSegment)));
    const float turn = piece.angle / static_cast<float>(segments);
    // The straight distance between two points of the circle that are one turn apart: at radius 30
    // m and 6 degrees, about 3.14 m.
    const float chord = 2 * piece.radius * std::sin(radians(std::abs(turn)) / 2);
    // The speed at which v²/r equals kCornering, turned from m/s into km/h: a 30 m radius gives
    // about 46 km/h, or 37 on track narrower than 5 m.
    const float cornering = 3.6f * std::sqrt(kCornering * piece.radius) * (width < 5 ? 0.8f : 1.0f);
    const float speed = piece.speed > 0 ? piece.speed : std::min(110.0f, cornering);
    // Each slab is a chord of the arc, lengthened so that the outer corners of neighbours meet.
    const float extend = width / 2 * std::tan(radians(std::abs(turn)) / 2) + 0.02f;
    const float base = m_pos.y;
    for (int k = 0; k < segments; ++k) {
        const float t = static_cast<float>(k + 1) / static_cast<float>(segments);
        // A chord points halfway between the headings at its two ends, hence half the turn. Using
        // m_yaw alone would swing the whole curve to one side.
        Vec3 to = m_pos + headingOf(m_yaw + turn / 2) * chord;
        // The height is set from the curve's start and not added to, so the sum of all slabs is
        // the piece's rise.
        to.y = base + piece.rise * easeInOut(t); // eases in and out, as a slope
        addSlab(partName(piece) + "." + std::to_string(k + 1), m_pos, to, width, m_plan.look.road, extend);
        addRoute(m_pos, to, width, speed, piece.line);
        m_pos = to;
        m_yaw += turn;
    }
    if (piece.coins) m_coins.push_back({piece.line, piece.coins});
    m_width = width;
    m_endAngle = 0;
    m_lipY = m_pos.y;
}

void TrackTurtle::layWater(const PieceSpec& piece) {
    const float width = widthOf(piece, m_plan.width);
    // Worked out before layStraight, which moves m_pos to the far end.
    const Vec3 middle = m_pos + heading() * (piece.length / 2);
    layStraight(piece, m_plan.look.road, width, piece.speed > 0 ? piece.speed : 45);
    copy(prototype::kWater, piece.line, middle, m_yaw, width, piece.length);
}

void TrackTurtle::layFinishBay(const PieceSpec& piece) {
    // Never narrower than 12 m, as with the start pad.
    const float width = std::max(widthOf(piece, m_plan.width), 12.0f);
    const Vec3 h = heading(), end = m_pos + h * kBayPad, space = m_pos + h * kBayAt;
    addSlab("Finish pad", m_pos, end, width, m_plan.look.pad);
    const engine::Quat turn = yawRotation(m_yaw);
    const Vec3 right = rightward();
    addPart({"Finish line", PartShape::Box, m_pos + h * 0.6f + Vec3(0, 0.02f, 0), turn, Vec3(width - 1, 0.04f, 0.8f),
             kTrackChecker, false, false});
    addPart({"Finish wall", PartShape::Box, end + h * 0.3f + Vec3(0, 0.6f, 0), turn, Vec3(width, 1.2f, 0.6f),
             m_plan.look.edge, true, true});
    for (float side : {-1.0f, 1.0f})
        addPart({"Finish rail", PartShape::Box,
                 m_pos + h * (kBayPad / 2) + right * (side * (width / 2 - 0.15f)) + Vec3(0, 0.25f, 0), turn,
                 Vec3(0.3f, 0.5f, kBayPad), m_plan.look.edge, true, true});
    copy(prototype::kParkingBay, piece.line, space, m_yaw);
    // The route slows in two stages, 35 km/h for the first 8 m and 12 km/h for the remaining 9 m,
    // and ends in the middle of the parking space, not at the pad's end.
    addRoute(m_pos, m_pos + h * 8.0f, width, 35, piece.line);
    addRoute(m_pos + h * 8.0f, space, width, 12, piece.line);
    // The last point is where the car has to stand still.
    m_out.route.points.back().speed = 0;
    RouteBay& bay = m_out.route.bay;
    // The bay's box is placed by its centre, so half its height lifts its bottom onto the pad.
    bay.centre = space + Vec3(0, bay.size.y / 2, 0);
    bay.rotation = turn;
    m_pos = end;
    m_width = width;
    m_finished = true;
}

// --- building blocks ---------------------------------------------------------------------------------------

void TrackTurtle::addSlab(const std::string& name, const Vec3& from, const Vec3& to, float width,
                          const TrackSurface& top, float extend, bool edges) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // Guards the division below: two ends closer than 1 mm have no usable direction.
    if (length < 1e-3f) return;
    const Vec3 f = d / length;
    const float yaw = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    // A climb needs a negative pitch here. The clamp keeps rounding from pushing the value outside
    // the range of asin.
    const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    const engine::Quat rotation = engine::quatFromEulerDegrees({pitch, yaw, 0});
    const Vec3 middle = (from + to) * 0.5f;
    const Vec3 up = rotation * engine::kUp;
    // The box is lowered by half its thickness along its own up direction, not straight down, so
    // that its top passes through from and to on inclines as well.
    addPart({name, PartShape::Box, middle - up * (kSlabThickness / 2), rotation,
             Vec3(width, kSlabThickness, length + 2 * extend), top, true, true});
    // A slightly wider band below the top shows the slab's sides in their own colour.
    addPart({name + " side", PartShape::Box, middle - up * (kSlabThickness / 2 + kSideInset / 2), rotation,
             Vec3(width + kSideInset, kSlabThickness - kSideInset, length + 2 * extend), m_plan.look.side, false,
             false});
    if (!edges) return;
    for (float side : {-1.0f, 1.0f})
        addPart({name + " edge", PartShape::Box,
                 middle + rotation * Vec3(side * (width / 2 - kEdgeWidth / 2 - 0.1f), 0.02f, 0), rotation,
                 Vec3(kEdgeWidth, 0.04f, length + 2 * extend), m_plan.look.edge, false, false});
}

void TrackTurtle::addRoute(const Vec3& from, const Vec3& to, float width, float speed, int line) {
    auto& points = m_out.route.points;
    // Applied here so that pieces with a speed of their own are capped too once a handover has
    // been passed.
    if (m_parkingLine) speed = std::min(speed, kParkingSpeed);
    const float length = glm::length(to - from);
    if (length < 1e-3f) return;
    const Vec3 forward = (to - from) / length;
    // Normally the last piece ended at this spot and its point is shared, keeping its own forward.
    // After a gap the last point is the lip, so the landing's start is added.
    if (points.empty() || glm::length(points.back().position - from) > 0.01f)
        points.push_back({from, forward, 0, width, speed, speed, false, line});
    // Steps are equal and none exceeds kRouteStep: 5 m gives 3 steps of about 1.67 m.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kRouteStep)));
    for (int k = 1; k <= steps; ++k)
        points.push_back({glm::mix(from, to, static_cast<float>(k) / static_cast<float>(steps)), forward, 0, width,
                          speed, speed, false, line});
}

void TrackTurtle::copy(const char* prototype, int line, const Vec3& at, float yaw, float width, float length) {
    m_out.copies.push_back({prototype, line, at, yawRotation(yaw), width, length});
}

} // namespace game
