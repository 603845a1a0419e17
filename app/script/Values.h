#pragma once
#include <string>

#include "app/script/Script.h"
#include "engine/reflect/Value.h"

namespace engine {
class World;
struct FieldInfo;
} // namespace engine

namespace script {

/// Numbers that differ by no more than this compare equal (== and !=, and the edges of < <= > >=).
constexpr double kTolerance = 1e-4;

/// actual OP expected, with the tolerance: < means less by more than it, <= less or equal within it.
bool compareNumbers(double actual, CompareOp op, double expected);
const char* opText(CompareOp op);

/// Shortest form that reads back the same float: 3, 0.5, 1e-05.
std::string formatNumber(double value);
/// A field value as messages and dumps show it, as a script writes it where it can: 3, true, "text", 1,2,3,
/// /Path, Type on /Path, none; a list as its elements between brackets, [1 2 3].
std::string formatValue(const engine::Value& value);
/// Text between double quotes, with " and \ escaped as a script writes them.
std::string quoteText(const std::string& text);

/// The value a script word stands for in field f (one element when f is a list and element is true).
/// Throws ScriptError (naming `where`) when it does not fit the field's type or range.
engine::Value valueForField(engine::World& world, const engine::FieldInfo& f, const Arg& arg, bool element,
                            const std::string& where);

struct Outcome {
    bool held = false;
    std::string got; ///< the actual value, as shown after "got"
};

/// Compares a field's value (a list's element when element is true; a whole list compares its length)
/// with a script word. Throws ScriptError for a comparison the field's type does not allow.
Outcome compareField(engine::World& world, const engine::FieldInfo& f, const engine::Value& actual, bool element,
                     CompareOp op, const Arg& expected, const std::string& where);

} // namespace script
