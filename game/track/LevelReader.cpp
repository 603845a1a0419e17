#include "game/track/LevelReader.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "game/track/CourseChecks.h"
#include "game/track/CourseDressing.h"
#include "game/track/LevelText.h"
#include "game/track/SpeedPlan.h"
#include "game/track/TrackTurtle.h"

namespace game {

std::string LevelError::toString() const {
    std::string out = file + ":" + std::to_string(line) + ": ";
    if (!piece.empty()) out += piece + ": ";
    return out + message;
}

namespace {

/// The piece word on each line, for problems found on the route rather than on a line.
std::vector<std::string> wordsByLine(const LevelPlan& plan) {
    std::vector<std::string> words(static_cast<std::size_t>(plan.lastLine) + 1);
    for (const PieceSpec& piece : plan.pieces) words[static_cast<std::size_t>(piece.line)] = piece.word;
    return words;
}

LevelReadResult layOut(const LevelPlan& plan, const std::string& file) {
    LevelReadResult result;
    LevelErrors& errors = result.errors;
    if (plan.pieces.empty()) {
        errors.push_back(
            {file, std::max(plan.lastLine, 1), "", "no course: a level begins with start and ends with finish bay"});
        return result;
    }
    LevelLayout layout;
    layout.file = file;
    layout.name = plan.name;
    layout.look = plan.look;
    TrackTurtle turtle(plan, file, layout, errors);
    for (const PieceSpec& piece : plan.pieces) turtle.lay(piece);
    turtle.end();
    if (!errors.empty()) return result;
    const std::vector<std::string> words = wordsByLine(plan);
    measureRoute(layout.route);
    steerAround(layout.route, turtle.obstacles(), file, errors);
    capCrests(layout.route);
    planSpeeds(layout.route);
    checkRespawns(layout.route, file, words, errors);
    checkSpeedMarks(layout.route, turtle.speedMarks(), file, errors);
    checkCrossings(layout.route, file, words, errors);
    if (!errors.empty()) return result;
    placeCoins(layout, turtle.coinRuns());
    placeSupports(layout);
    placeFailZone(layout);
    // A layout is kept for as long as its level stands (and read files are remembered): give back what the
    // lists grew past.
    layout.parts.shrink_to_fit();
    layout.copies.shrink_to_fit();
    layout.route.points.shrink_to_fit();
    result.layout = std::move(layout);
    return result;
}

} // namespace

LevelReadResult readLevel(std::string_view text, std::string_view file) {
    const std::string name(file);
    try {
        LevelErrors errors;
        const LevelPlan plan = parseLevelText(text, name, errors);
        if (!errors.empty()) return {std::nullopt, std::move(errors)};
        return layOut(plan, name);
    } catch (const std::exception& e) {
        // Nothing here should throw on any text; if it does, the level is still refused, not half-read.
        return {std::nullopt, {{name, 0, "", std::string("could not be read: ") + e.what()}}};
    }
}

} // namespace game
