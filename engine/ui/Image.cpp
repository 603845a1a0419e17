/*
 * Registers an image's fields for reflection and resolves its paint colour, where a palette role
 * outranks the image's own `colour`.
 */
#include "engine/ui/Image.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Theme.h"

namespace engine {

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("colour", &Image::colour);
    t.field("role", &Image::role);
    t.field("sprite", &Image::sprite);
    t.field("fillMethod", &Image::fillMethod).range(0, 3);
    // Writes go through the setter, so a fill amount set by reflection is clamped too.
    t.property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
    t.validate(&Image::validate);
}

Colour Image::paint() const { return paletteColour(role).value_or(colour); }

std::vector<FieldProblem> Image::validate() const {
    std::vector<FieldProblem> problems;
    checkThemeName(problems, "role", role, ThemeName::PaletteRole);
    return problems;
}

} // namespace engine
