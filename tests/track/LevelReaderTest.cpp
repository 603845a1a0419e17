// The level reader on small level texts: what a course lays out, and every kind of broken file refused with
// its file, line and piece.
#include "game/track/LevelReader.h"

#include <gtest/gtest.h>
#include <string>

#include "game/track/TrackTurtle.h"

namespace {

using game::readLevel;

const char* const kGood = R"(# a small course
level "Test"
look deadly
width 10
start
straight 60 coins 3
kicker 10 rise 2
gap 16 drop 2
straight 50
checkpoint
hurdle offset 2.5
straight 30
finish bay
)";

// One row of the table of refusals; `what` is printed when a check on the row fails, since many
// rows share one loop.
struct BadCase {
    const char* what;
    std::string text;
    std::string error; ///< the whole first error as printed
};

std::string repeated(const std::string& lines, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += lines;
    return out;
}

std::string course(const std::string& middle) { return "start\nstraight 40\n" + middle + "finish bay\n"; }

TEST(LevelReader, LaysOutACourseFromItsPieces) {
    const game::LevelReadResult read = readLevel(kGood, "levels/t.lvl");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(read.errors.empty()) << read.errors.front().toString();
    ASSERT_TRUE(read.layout);
    // Refers into `read`, which has to stay alive for the rest of the test.
    const game::LevelLayout& level = *read.layout;
    EXPECT_EQ(level.name, "Test");
    EXPECT_EQ(level.look.name, "deadly");
    const game::LevelRoute& route = level.route;
    // The route starts where the car is dropped and ends, at a stop, in the middle of the parking space.
    EXPECT_EQ(route.points.front().position, engine::Vec3(0));
    EXPECT_FLOAT_EQ(route.points.back().planned, 0);
    // The bay's box has its floor at road level, so the route's last point is lifted 1 m to be
    // tested inside the box and not on its boundary.
    EXPECT_TRUE(route.bay.contains(route.points.back().position + engine::Vec3(0, 1, 0)));
    // start 10 m + straight 60 + kicker 10 + gap 16 + straight 50 + straight 30 + the bay's 17 m: along +z.
    EXPECT_NEAR(route.bay.centre.z, 193, 0.1);
    // Centre less half the height is the bay's floor. The drop counts from the road before the
    // kicker, not from its lip: rise 2 then drop 2 ends at -2, not at 0.
    EXPECT_NEAR(route.bay.centre.y - route.bay.size.y / 2, -2, 0.01); // the landing is 2 m lower
    ASSERT_EQ(route.jumps.size(), 1u);
    const game::RouteJump& jump = route.jumps.front();
    // The planned take-off speed lies strictly inside the window that makes the landing, with room
    // to be slower or faster.
    EXPECT_LT(jump.minSpeed, jump.speed);
    EXPECT_LT(jump.speed, jump.maxSpeed);
    // The lip and the landing are indices into the route's points; only the points strictly
    // between them are checked as airborne.
    for (std::size_t i = jump.lip + 1; i < jump.landing; ++i) EXPECT_TRUE(route.points[i].air);
    // The respawn points: the start and the checkpoint.
    ASSERT_EQ(route.respawns.size(), 2u);
    EXPECT_EQ(route.respawns[1].line, 10);
    // The line steers round the hurdle 2.5 m right of the middle: it passes on the left.
    float leftmost = 0;
    // The course runs straight along +z, so x is purely the sideways offset, with negative x on
    // the left.
    for (const auto& p : route.points) leftmost = std::min(leftmost, p.position.x);
    EXPECT_LT(leftmost, -1.5f);
}

TEST(LevelReader, RefusesBrokenFilesNamingFileLineAndPiece) {
    const BadCase cases[] = {
        {"an unknown piece", course("rampp 20\n"), "t.lvl:3: rampp: unknown piece"},
        {"a value out of range", course("curve right 90 radius 3\n"),
         "t.lvl:3: curve: radius 3 is out of range (6 to 600)"},
        {"a length out of range", course("straight 0.5\n"),
         "t.lvl:3: straight: length 0.5 is out of range (2 to 1000)"},
        {"not a number", course("straight forty\n"), "t.lvl:3: straight: 'forty' is not a number (length)"},
        {"a value the piece does not take", course("straight 20 rise 3\n"),
         "t.lvl:3: straight: unknown value 'rise' (takes width, speed, coins)"},
        {"a required value missing", course("slope 40\n"), "t.lvl:3: slope: needs rise"},
        {"a value given twice", course("straight 20 coins 2 coins 3\n"), "t.lvl:3: straight: coins is given twice"},
        {"a curve without its side", course("curve 90 radius 30\n"),
         "t.lvl:3: curve: needs left or right, then the angle"},
        {"no finish bay", "start\nstraight 40\ncheckpoint\nstraight 30\n",
         "t.lvl:4: straight: the course ends here without a finish bay"},
        {"a piece past the finish", course("") + "straight 10\n",
         "t.lvl:4: straight: comes after the finish bay; a course ends in its bay"},
        {"a course that does not begin at the start pad", "straight 40\nfinish bay\n",
         "t.lvl:1: straight: the course begins with start"},
        {"a landing out of reach", course("kicker 8 rise 1\ngap 60 rise 4\nstraight 40\n"),
         "t.lvl:4: gap: the landing is out of reach at any speed"},
        {"a gap with nothing to land on", "start\nstraight 60\nkicker 8 rise 1\ngap 20\n",
         "t.lvl:4: gap: the gap has no landing: the course ends in the air"},
        {"a kicker that does not launch into a gap", course("kicker 8 rise 1\nstraight 20\n"),
         "t.lvl:4: straight: a kicker launches into a gap: the kicker at line 3 needs a gap right after it"},
        {"a gap after a gap", course("kicker 8 rise 1\ngap 10\ngap 10\nstraight 30\n"),
         "t.lvl:5: gap: the gap at line 4 needs track to land on first"},
        {"too short a run-up", "start\ncheckpoint\nkicker 8 rise 1\ngap 20 drop 1\nstraight 40\nfinish bay\n",
         "t.lvl:2: checkpoint: too short a run-up from the checkpoint at line 2 to the jump at line 4: a car reaches "},
        {"a course running into itself", course("curve right 360 radius 20\nstraight 20\n"),
         "t.lvl:3: curve: runs into the course laid at line 2"},
        {"an obstacle leaving no room", course("straight 20 width 4\ntraffic\nstraight 20\n"),
         "t.lvl:4: traffic: leaves no room for a car to pass"},
        {"too long between checkpoints", course("straight 1000\nstraight 500\n"),
         "t.lvl:3: straight: 55 s of driving from the start to the next place a fall puts the car back; place a "
         "checkpoint within 30 s"},
        {"a side jump the car comes to too slowly", course("beam 40 width 3.2\nsideon\nbeam 40 width 3.2\n"),
         "t.lvl:4: sideon: the car comes here at 64 km/h; it needs 80 (a side jump starts above 70 km/h)"},
        {"a jump in the parking section",
         course("finish2\nstraight 60\nkicker 10 rise 2\ngap 30 drop 1\nstraight 40\n"), "t.lvl:6: gap: needs "},
        {"a slope too steep", course("slope 10 rise 6\n"),
         "t.lvl:3: slope: too steep: at most 0.4 m of rise per m of length"},
        {"an unknown look", "look moon\n" + course(""), "t.lvl:1: look: takes one of megaramps, impossible, deadly"},
        {"a header after the start", course("look deadly\n"), "t.lvl:3: look: belongs before start"},
        {"a bad colour", "colour road #12345\n" + course(""), "t.lvl:1: colour: '#12345' is not a colour #rrggbb"},
        {"an empty file", "# nothing here\n", "t.lvl:1: no course: a level begins with start and ends with finish bay"},
        {"too long a course", "start\n" + repeated("straight 1000\ncheckpoint\n", 21) + "finish bay\n",
         "t.lvl:42: straight: the course is longer than 20 km here; a level is at most that long"},
        {"too many pieces", "start\n" + repeated("checkpoint\n", 1000) + "finish bay\n",
         "t.lvl:1001: checkpoint: one piece too many: a level has at most 1000"},
    };
    for (const BadCase& c : cases) {
        const game::LevelReadResult read = readLevel(c.text, "t.lvl");
        EXPECT_FALSE(read.layout) << c.what;
        // Stops the test here, because front() below needs at least one error.
        ASSERT_FALSE(read.errors.empty()) << c.what;
        const std::string first = read.errors.front().toString();
        // Compares only as many characters as the row gives, so a row may stop before the end of a
        // long message, as the unknown piece does before the list of known pieces.
        EXPECT_EQ(first.substr(0, c.error.size()), c.error) << c.what;
    }
}

// finish2 is what splits this course: it adds a respawn point, and from there on the planned speed
// is capped, on the 60 m straight as well as in the curve.
TEST(LevelReader, TheParkingSectionAfterAHandoverIsDrivenSlowly) {
    const game::LevelReadResult read =
        readLevel(course("finish2\nstraight 60\ncurve left 90 radius 14\nstraight 20\n"), "t.lvl");
    // The message relies on a refused text coming with at least one error.
    ASSERT_TRUE(read.layout) << read.errors.front().toString();
    const game::LevelRoute& route = read.layout->route;
    ASSERT_EQ(route.respawns.size(), 2u); // the start, and CAR_POS where the parking section begins
    // A respawn's `point` is an index into the route's points; the check starts just after the
    // handover point itself.
    for (std::size_t i = route.respawns[1].point + 1; i < route.points.size(); ++i)
        EXPECT_LE(route.points[i].planned, game::kParkingSpeed) << i;
    // Halfway by index, not by distance, between the start and the handover.
    EXPECT_GT(route.points[route.respawns[1].point / 2].planned, 60); // the road before it is not slowed
}

// Three lines are bad in different ways: a length above 1000, a word where a number belongs and an
// unknown piece. The exact count also shows that the valid finish bay after them adds no follow-up
// error.
TEST(LevelReader, ReportsEveryBadLineNotJustTheFirst) {
    const game::LevelReadResult read = readLevel("start\nstraight 2000\nbeam x\nwobble\nfinish bay\n", "t.lvl");
    ASSERT_EQ(read.errors.size(), 3u);
    EXPECT_EQ(read.errors[0].line, 2);
    EXPECT_EQ(read.errors[1].line, 3);
    // The error carries the word as written in the file, even when it names no piece.
    EXPECT_EQ(read.errors[2].piece, "wobble");
}

// The first text is given its length of 4, as a plain C string would end at its leading zero byte
// and be empty. The others cover a control character, an unclosed quote, a number beyond the range
// of a float, a missing last newline and 10000 blank lines. "nan" and "inf" matter because the
// standard number parsers accept them, and NaN compares false with both ends of a range.
TEST(LevelReader, SurvivesAnyText) {
    // Bytes no level file holds: each is refused with located errors, never a crash or a half-read level.
    const std::string texts[] = {std::string("\0\xff\n\"", 4),
                                 "start\x01\n",
                                 "level \"open",
                                 "gap -1e40\n",
                                 "start\nstraight nan\nstraight inf\nfinish bay",
                                 std::string(10000, '\n')};
    for (const std::string& text : texts) {
        const game::LevelReadResult read = readLevel(text, "t.lvl");
        EXPECT_FALSE(read.layout);
        EXPECT_FALSE(read.errors.empty());
    }
}

} // namespace
