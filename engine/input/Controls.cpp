/*
 * Keeps the list of declared controls, one entry per name, and formats their ranges for display.
 * Both kinds of declaration end in add(), and held values play no part here.
 */
#include "engine/input/Controls.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

std::string shortest(float v) {
    char buffer[32];
    // Without a format, to_chars writes the shortest text that reads back as the same float: 0.5
    // gives "0.5", 1 gives "1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc{} ? std::string(buffer, end) : std::to_string(v);
}

} // namespace

std::string ControlDeclaration::rangeText() const { return shortest(min) + (onOff ? "|" : "..") + shortest(max); }

void Controls::declare(std::string name, float min, float max, std::string help) {
    add({std::move(name), min, max, false, std::move(help)});
}

void Controls::declareOnOff(std::string name, std::string help) { add({std::move(name), 0, 1, true, std::move(help)}); }

void Controls::add(ControlDeclaration d) {
    auto it = std::find_if(m_declarations.begin(), m_declarations.end(),
                           [&](const ControlDeclaration& e) { return e.name == d.name; });
    // Replacing in place keeps the control's position in the list.
    if (it != m_declarations.end()) *it = std::move(d);
    else m_declarations.push_back(std::move(d));
}

// The pointer refers into the vector, so a later declaration may invalidate it.
const ControlDeclaration* Controls::declaration(std::string_view name) const {
    for (const ControlDeclaration& d : m_declarations)
        if (d.name == name) return &d;
    return nullptr;
}

} // namespace engine
