/*
 * Describes a text label to the reflection system and resolves its look: a known theme name wins,
 * and the raw field is the fallback.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Theme.h"

namespace engine {

void Text::reflect(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize).range(1, 400);
    t.field("style", &Text::style);
    t.field("colour", &Text::colour);
    t.field("role", &Text::role);
    t.field("alignment", &Text::alignment).range(0, 2);
    t.field("worldSpace", &Text::worldSpace);
    t.validate(&Text::validate);
}

// An unknown style falls back just as an empty one does; "title" gives 56 whatever fontSize holds.
float Text::size() const { return textStyleSize(style).value_or(static_cast<float>(fontSize)); }

// The role replaces the alpha too: "scrim" paints at 0.62 even where colour is opaque.
Colour Text::paint() const { return paletteColour(role).value_or(colour); }

std::vector<FieldProblem> Text::validate() const {
    std::vector<FieldProblem> problems;
    checkThemeName(problems, "style", style, ThemeName::TextStyle);
    checkThemeName(problems, "role", role, ThemeName::PaletteRole);
    return problems;
}

} // namespace engine
