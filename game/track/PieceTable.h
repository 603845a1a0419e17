#pragma once
// The words of the level format: every piece, the values it takes and their ranges. The reader checks a
// line against its entry; the guide beside the level files lists the same.
#include <string_view>
#include <vector>

#include "game/track/LevelPlan.h"

namespace game {

/// What a value sets on the piece.
enum class PieceValue { Length, Angle, Radius, Rise, Drop, Width, Speed, Offset, Coins, Slowmo };

/// A value a piece takes: after the piece's word (the first number) or as "name value" (a bare "name" for
/// a flag), with its range.
struct ValueSpec {
    PieceValue value;
    const char* name;
    float min = 0, max = 0;
    bool required = false;
};

struct PieceEntry {
    const char* word; ///< as written; "finish bay" is two words
    PieceKind kind;
    /// The value the first number on the line gives (a length or a curve's angle), if any.
    const ValueSpec* leading = nullptr;
    std::vector<ValueSpec> named;
};

/// The entry for a piece word, or null. "finish" is looked up as "finish bay".
const PieceEntry* pieceEntry(std::string_view word);
/// Every piece word, comma-separated, for messages.
const char* pieceWords();

} // namespace game
