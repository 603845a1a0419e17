#pragma once
// A level file as written: its header and its pieces in order, each with the values given on its line.
// The reader (LevelText) fills it; the layout turns it into track geometry, markers and the route.
#include <string>
#include <vector>

#include "game/track/TrackLook.h"

namespace game {

enum class PieceKind {
    // Track pieces: each continues the course from where the previous one ended.
    Start,
    Straight,
    Slope,
    Kicker,
    Gap,
    Beam,
    Curve,
    Water,
    FinishBay,
    // Markers: placed where the course has got to, on the track.
    Checkpoint,
    SavePoint,
    Reset,
    Nos,
    StuntOn,
    StuntOff,
    Grip,
    Lose,
    SideOn,
    RigidOn,
    RigidOff,
    CameraUp,
    Handover,
    Hurdle,
    Pins,
    Spikes,
    Traffic,
    Barrier,
    Helicopter,
    Landing,
    Box,
    Lights,
    EndCamera,
};

/// True for the pieces that lay track (or a gap in it); false for markers.
bool isTrackPiece(PieceKind kind);

/// One line of the course. Values the line does not give hold their "not given" value (0, or false).
struct PieceSpec {
    PieceKind kind = PieceKind::Straight;
    std::string word; ///< the piece as written ("finish bay")
    int line = 0;
    float length = 0;    ///< m along the course (pieces with a length)
    float angle = 0;     ///< degrees a curve turns; positive to the right
    float radius = 0;    ///< m, curves
    float rise = 0;      ///< m the piece climbs (negative: descends); for a gap, the landing's height over the edge
    float width = 0;     ///< m; 0: the level's width (or the piece's own default)
    float speed = 0;     ///< km/h the course should be driven at here; 0: the piece's sensible default
    float offset = 0;    ///< m to the right of the centre line (markers)
    int coins = 0;       ///< coins strung along the piece
    bool slowmo = false; ///< a jump with the slow-motion stunt camera
};

struct LevelPlan {
    std::string name;
    TrackLook look = *trackLookNamed("megaramps");
    float width = 10; ///< m, the width of pieces that do not give their own
    std::vector<PieceSpec> pieces;
    int lastLine = 0; ///< the file's last line, for problems of the course as a whole
};

} // namespace game
