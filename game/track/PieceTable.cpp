/*
 * Holds the vocabulary of the level format as one table, giving each word its kind, an optional
 * leading value and its named values with their ranges. A lookup returns a pointer into that
 * table, so a caller reads the specs in place. A new piece needs both a table row and its word in
 * the separate list for messages.
 */
#include "game/track/PieceTable.h"

namespace game {

namespace {

using V = PieceValue;

// Values most pieces share.
constexpr ValueSpec kWidth{V::Width, "width", 2, 40};
constexpr ValueSpec kSpeed{V::Speed, "speed", 10, 200};
constexpr ValueSpec kCoins{V::Coins, "coins", 1, 50};
constexpr ValueSpec kOffset{V::Offset, "offset", -20, 20};

// Leading lengths differ by piece, so each has its own spec. A trailing true makes the number
// required; the start leaves it out, so its length is optional.
constexpr ValueSpec kStartLength{V::Length, "length", 8, 40};
constexpr ValueSpec kStraightLength{V::Length, "length", 2, 1000, true};
constexpr ValueSpec kSlopeLength{V::Length, "length", 4, 400, true};
constexpr ValueSpec kKickerLength{V::Length, "length", 3, 40, true};
constexpr ValueSpec kGapLength{V::Length, "length", 2, 120, true};
constexpr ValueSpec kBeamLength{V::Length, "length", 2, 600, true};
constexpr ValueSpec kWaterLength{V::Length, "length", 6, 200, true};
// A curve's leading number is an angle, not a length: 90 lies within 5 to 360, 3 does not.
constexpr ValueSpec kAngle{V::Angle, "angle", 5, 360, true};

// Built once on first use and constant afterwards, so pointers to its rows stay valid while the
// program runs. `leading` points at the constants above, while `named` holds copies of them. A
// spec given without a range, such as the gap's slowmo, is a flag and keeps min and max at 0.
const std::vector<PieceEntry>& entries() {
    static const std::vector<PieceEntry> all = {
        {"start", PieceKind::Start, &kStartLength, {kWidth}},
        {"straight", PieceKind::Straight, &kStraightLength, {kWidth, kSpeed, kCoins}},
        {"slope", PieceKind::Slope, &kSlopeLength, {{V::Rise, "rise", -80, 80, true}, kWidth, kSpeed, kCoins}},
        {"kicker", PieceKind::Kicker, &kKickerLength, {{V::Rise, "rise", 0.3f, 10, true}, kWidth, kCoins}},
        {"gap",
         PieceKind::Gap,
         &kGapLength,
         {{V::Drop, "drop", 0, 200}, {V::Rise, "rise", 0, 10}, {V::Slowmo, "slowmo"}, kCoins}},
        {"beam", PieceKind::Beam, &kBeamLength, {kWidth, kSpeed, kCoins}},
        {"curve",
         PieceKind::Curve,
         &kAngle,
         {{V::Radius, "radius", 6, 600, true}, {V::Rise, "rise", -60, 60}, kWidth, kSpeed, kCoins}},
        {"water", PieceKind::Water, &kWaterLength, {kWidth, kSpeed}},
        {"finish bay", PieceKind::FinishBay, nullptr, {kWidth}},
        {"checkpoint", PieceKind::Checkpoint, nullptr, {}},
        {"savepoint", PieceKind::SavePoint, nullptr, {kOffset}},
        {"reset", PieceKind::Reset, nullptr, {}},
        {"nos", PieceKind::Nos, nullptr, {kOffset}},
        {"stunton", PieceKind::StuntOn, nullptr, {}},
        {"stuntoff", PieceKind::StuntOff, nullptr, {}},
        {"grip", PieceKind::Grip, nullptr, {}},
        {"lose", PieceKind::Lose, nullptr, {}},
        {"sideon", PieceKind::SideOn, nullptr, {}},
        {"rigidon", PieceKind::RigidOn, nullptr, {}},
        {"rigidoff", PieceKind::RigidOff, nullptr, {}},
        {"cameraup", PieceKind::CameraUp, nullptr, {}},
        {"finish2", PieceKind::Handover, nullptr, {}},
        {"hurdle", PieceKind::Hurdle, nullptr, {kOffset}},
        {"pins", PieceKind::Pins, nullptr, {kOffset}},
        {"spikes", PieceKind::Spikes, nullptr, {kOffset}},
        {"traffic", PieceKind::Traffic, nullptr, {kOffset}},
        {"barrier", PieceKind::Barrier, nullptr, {}},
        {"helicopter", PieceKind::Helicopter, nullptr, {}},
        {"landing", PieceKind::Landing, nullptr, {}},
        {"box", PieceKind::Box, nullptr, {kOffset}},
        {"lights", PieceKind::Lights, nullptr, {}},
        {"endcam", PieceKind::EndCamera, nullptr, {}},
    };
    return all;
}

} // namespace

// Depends on the declaration order of PieceKind: track kinds must come no later than FinishBay,
// and the other kinds after it.
bool isTrackPiece(PieceKind kind) { return kind <= PieceKind::FinishBay; }

// Compares the whole word including its case, so "Curve" finds nothing.
const PieceEntry* pieceEntry(std::string_view word) {
    if (word == "finish") word = "finish bay";
    for (const PieceEntry& e : entries())
        if (word == e.word) return &e;
    return nullptr;
}

// Written out by hand in table order, not derived from the table, so a word added to one must be
// added to the other.
const char* pieceWords() {
    return "start, straight, slope, kicker, gap, beam, curve, water, finish bay, checkpoint, savepoint, reset, "
           "nos, stunton, stuntoff, grip, lose, sideon, rigidon, rigidoff, cameraup, finish2, hurdle, pins, "
           "spikes, traffic, barrier, helicopter, landing, box, lights, endcam";
}

} // namespace game
