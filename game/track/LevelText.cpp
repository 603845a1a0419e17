/*
 * Turns a level's text into a LevelPlan, one line at a time. parseLevelText cuts the text at its
 * newlines and hands the lines in order to one Reader, which splits each into words and treats it
 * as a header setting or as a piece looked up in the piece table. The table entry says which
 * values a piece takes, their ranges and which it must have. A problem is added to the caller's
 * error list and ends the work on that line, but the next lines are still read, so the plan is
 * complete only when no error was added.
 */
#include "game/track/LevelText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/track/PieceTable.h"

namespace game {

namespace {

constexpr std::size_t kMaxPieces = 1000; ///< pieces and markers of one level, at most

/// One line split into words; a quoted word keeps its spaces. A "#" that starts the line, or is followed by a space,
/// begins a comment that runs to the line's end.
struct Words {
    std::vector<std::string> list;
    bool unclosedQuote = false;
};

Words splitLine(std::string_view line) {
    Words out;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            // A carriage return counts as a blank, so files with Windows line ends read the same.
            ++i;
        } else if (c == '#' &&
                   (out.list.empty() || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
            break; // a comment; "#rrggbb" is a colour
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                // The words before the open quote are kept, so the message can name the line's
                // first word.
                out.unclosedQuote = true;
                break;
            }
            // The quote marks stay on the word, which is how readHeader tells a quoted name from a
            // bare one.
            out.list.emplace_back(line.substr(i, close - i + 1));
            i = close + 1;
        } else {
            // A quote inside a bare word does not open a quoted one: ab"c d" splits into ab"c and
            // d".
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            out.list.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

std::optional<float> number(const std::string& text) {
    float v = 0;
    const char* first = text.data();
    // from_chars takes a minus sign but no plus, so the plus is skipped by hand.
    if (!text.empty() && text[0] == '+') ++first;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), v);
    // The whole word must be used up, so 12m is refused, and so are inf and nan, which from_chars
    // would accept.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool isValueName(const PieceEntry& entry, const std::string& word) {
    for (const ValueSpec& spec : entry.named)
        if (word == spec.name) return true;
    return false;
}

std::string shown(float v) {
    std::string s = std::to_string(v);
    // to_string writes six decimals: 2.500000 becomes 2.5, while 40.000000 stops at the point,
    // which then goes too, leaving 40.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

/// Reads the lines of one file, reporting as it goes.
class Reader {
public:
    Reader(std::string_view file, LevelErrors& errors) : m_file(file), m_errors(errors) {}

    void readLine(int line, std::string_view text);
    LevelPlan plan;

private:
    void fail(const std::string& piece, const std::string& message) {
        m_errors.push_back({m_file, m_line, piece, message});
    }
    void readHeader(const std::vector<std::string>& words);
    void readPiece(const PieceEntry& entry, const std::vector<std::string>& words, std::size_t next);
    bool readValue(PieceSpec& piece, const ValueSpec& spec, const std::string& text);
    bool readCurveSide(PieceSpec& piece, const std::vector<std::string>& words, std::size_t& next);
    void checkGiven(const PieceEntry& entry, const PieceSpec& piece, const std::vector<bool>& given);

    std::string m_file;
    // The caller's list, which must outlive the reader.
    LevelErrors& m_errors;
    int m_line = 0;
    // Set when a start line reaches readPiece, even if its values are then refused, so one bad
    // start does not make every later piece an error as well.
    bool m_started = false;
};

void Reader::readLine(int line, std::string_view text) {
    // Set before anything can fail, since fail and readPiece take the line number from here.
    m_line = line;
    const Words words = splitLine(text);
    if (words.unclosedQuote) return fail(words.list.empty() ? "" : words.list[0], "a quote is not closed");
    if (words.list.empty()) return;
    // Blank and comment lines have returned by now, so this ends as the last line with words on
    // it. It is never less than a piece's line, which wordsByLine relies on when it sizes its
    // list.
    plan.lastLine = line;
    const std::string& word = words.list[0];
    if (word == "level" || word == "look" || word == "width" || word == "colour") return readHeader(words.list);
    const PieceEntry* entry = pieceEntry(word);
    if (!entry) return fail(word, std::string("unknown piece (pieces: ") + pieceWords() + ")");
    std::size_t next = 1;
    // The one piece written as two words, so its values begin at the third word.
    if (word == "finish") {
        if (words.list.size() < 2 || words.list[1] != "bay") return fail(word, "write it as 'finish bay'");
        next = 2;
    }
    if (!m_started && entry->kind != PieceKind::Start) return fail(entry->word, "the course begins with start");
    if (m_started && entry->kind == PieceKind::Start) return fail(entry->word, "the course has one start");
    if (plan.pieces.size() > kMaxPieces) return; // reported once, at the first piece too many
    m_started = true;
    readPiece(*entry, words.list, next);
}

void Reader::readHeader(const std::vector<std::string>& words) {
    const std::string& word = words[0];
    // Handled ahead of the m_started test, so width is accepted after start as well; a later one
    // replaces the earlier.
    if (word == "width") {
        std::optional<float> w = words.size() == 2 ? number(words[1]) : std::nullopt;
        if (!w) return fail(word, "takes one number of metres");
        if (*w < 2 || *w > 40) return fail(word, "width " + shown(*w) + " is out of range (2 to 40)");
        plan.width = *w;
        return;
    }
    if (m_started) return fail(word, "belongs before start");
    if (word == "level") {
        if (words.size() != 2 || words[1].size() < 2 || words[1][0] != '"')
            return fail(word, "takes the level's name in quotes");
        // Strips the quote marks; a name written as "" comes out empty.
        plan.name = words[1].substr(1, words[1].size() - 2);
    } else if (word == "look") {
        std::optional<TrackLook> look = words.size() == 2 ? trackLookNamed(words[1]) : std::nullopt;
        if (!look) return fail(word, std::string("takes one of ") + trackLookNames());
        // Replaces the whole look, so a colour line has to follow the look line to have an effect.
        plan.look = *look;
    } else {
        // Points at the colour inside plan.look, or is null for a part it does not know. It is
        // written only once the hex value has parsed, so a bad line leaves the look as it was.
        engine::Colour* part = words.size() == 3 ? lookColour(plan.look, words[1]) : nullptr;
        if (!part) return fail(word, std::string("takes a part (") + lookColourNames() + ") and a colour #rrggbb");
        std::optional<engine::Colour> colour = colourFromHex(words[2]);
        if (!colour) return fail(word, "'" + words[2] + "' is not a colour #rrggbb");
        *part = *colour;
    }
}

// Checks one number against its spec and stores it in the matching field. On false the problem is
// already reported and the caller just stops, which keeps it to one message per line.
bool Reader::readValue(PieceSpec& piece, const ValueSpec& spec, const std::string& text) {
    std::optional<float> v = number(text);
    if (!v) {
        fail(piece.word, "'" + text + "' is not a number (" + spec.name + ")");
        return false;
    }
    if (*v < spec.min || *v > spec.max) {
        fail(piece.word, std::string(spec.name) + " " + shown(*v) + " is out of range (" + shown(spec.min) + " to " +
                             shown(spec.max) + ")");
        return false;
    }
    if (spec.value == PieceValue::Coins && *v != std::floor(*v)) {
        fail(piece.word, "coins takes a whole number");
        return false;
    }
    switch (spec.value) {
    case PieceValue::Length: piece.length = *v; break;
    // For a curve the angle already holds the sign from readCurveSide: left leaves -1, so 90 is
    // stored as -90.
    case PieceValue::Angle: piece.angle = piece.angle < 0 ? -*v : *v; break;
    case PieceValue::Radius: piece.radius = *v; break;
    case PieceValue::Rise: piece.rise = *v; break;
    // A drop is a negative rise: drop 3 is stored as -3.
    case PieceValue::Drop: piece.rise = -*v; break;
    case PieceValue::Width: piece.width = *v; break;
    case PieceValue::Speed: piece.speed = *v; break;
    case PieceValue::Offset: piece.offset = *v; break;
    case PieceValue::Coins: piece.coins = static_cast<int>(*v); break;
    case PieceValue::Slowmo: break;
    }
    return true;
}

// "curve left 90" / "curve right 90": the side comes first; a left curve turns by a negative angle.
bool Reader::readCurveSide(PieceSpec& piece, const std::vector<std::string>& words, std::size_t& next) {
    const std::string side = next < words.size() ? words[next] : "";
    if (side != "left" && side != "right") {
        fail(piece.word, "needs left or right, then the angle");
        return false;
    }
    piece.angle = side == "left" ? -1.0f : 1.0f; // the sign, until the angle is read
    ++next;
    return true;
}

// Fills a local piece from left to right: a curve's side, the leading number, then named values in
// any order. The piece joins the plan only through checkGiven, so a line that fails on the way
// leaves nothing behind.
void Reader::readPiece(const PieceEntry& entry, const std::vector<std::string>& words, std::size_t next) {
    PieceSpec piece;
    piece.kind = entry.kind;
    piece.word = entry.word;
    piece.line = m_line;
    if (entry.kind == PieceKind::Curve && !readCurveSide(piece, words, next)) return;
    std::vector<bool> given(entry.named.size(), false);
    bool leadingGiven = false;
    // The leading number is taken only if the word parses as one; otherwise the word may be the
    // name of a value.
    if (entry.leading && next < words.size() && number(words[next])) {
        if (!readValue(piece, *entry.leading, words[next])) return;
        leadingGiven = true;
        ++next;
    }
    // Without this a mistyped number such as 9O would be reported as an unknown value name.
    if (entry.leading && !leadingGiven && next < words.size() && !isValueName(entry, words[next]))
        return fail(entry.word, "'" + words[next] + "' is not a number (" + entry.leading->name + ")");
    while (next < words.size()) {
        const std::string& name = words[next];
        std::size_t k = 0;
        while (k < entry.named.size() && name != entry.named[k].name) ++k;
        if (k == entry.named.size()) {
            std::string takes;
            for (const ValueSpec& s : entry.named) takes += (takes.empty() ? "" : ", ") + std::string(s.name);
            return fail(entry.word, "unknown value '" + name + "' (" +
                                        (takes.empty() ? std::string("takes none") : "takes " + takes) + ")");
        }
        // given runs parallel to entry.named, so the same index marks a repeated name here and a
        // missing one in checkGiven.
        if (given[k]) return fail(entry.word, name + " is given twice");
        given[k] = true;
        const ValueSpec& spec = entry.named[k];
        // A bare flag with no number after it, so it moves on by one word where the others take
        // two.
        if (spec.value == PieceValue::Slowmo) {
            piece.slowmo = true;
            ++next;
            continue;
        }
        if (next + 1 >= words.size()) return fail(entry.word, name + " needs a number");
        if (!readValue(piece, spec, words[next + 1])) return;
        next += 2;
    }
    // Reached when the line ended, or went straight to named values, without the leading number.
    if (entry.leading && entry.leading->required && !leadingGiven)
        return fail(entry.word, std::string("needs its ") + entry.leading->name + " first");
    checkGiven(entry, piece, given);
}

void Reader::checkGiven(const PieceEntry& entry, const PieceSpec& piece, const std::vector<bool>& given) {
    bool drop = false, rise = false;
    for (std::size_t k = 0; k < entry.named.size(); ++k) {
        const ValueSpec& spec = entry.named[k];
        if (spec.required && !given[k]) return fail(entry.word, std::string("needs ") + spec.name);
        drop = drop || (given[k] && spec.value == PieceValue::Drop);
        rise = rise || (given[k] && spec.value == PieceValue::Rise);
    }
    // Both are stored in piece.rise, so the later one would silently overwrite the other.
    if (entry.kind == PieceKind::Gap && drop && rise) return fail(entry.word, "takes drop or rise, not both");
    if (plan.pieces.size() == kMaxPieces)
        return fail(entry.word, "one piece too many: a level has at most " + std::to_string(kMaxPieces));
    plan.pieces.push_back(piece);
}

} // namespace

LevelPlan parseLevelText(std::string_view text, std::string_view file, LevelErrors& errors) {
    Reader reader(file, errors);
    int line = 0;
    std::size_t begin = 0;
    // Running up to and including the text's size gives an empty text one line, and a text that
    // ends in a newline a last empty one. Neither changes the plan, as empty lines are skipped.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        ++line;
        reader.readLine(line, text.substr(begin, end - begin));
        begin = end + 1;
    }
    // A member is not moved out on return by itself; without the move the whole list of pieces
    // would be copied.
    return std::move(reader.plan);
}

} // namespace game
