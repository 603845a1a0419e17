#pragma once
// The UI's one visual style: a palette of named roles, button styles built from them, a type scale and the
// names of the generated icons. Scenes name these (an Image's or a Text's `role`, a Button's `style` and
// `icon`, a Text's `style`) instead of raw colours and sizes, so every panel of every scene looks alike; raw
// colours and sizes keep working where a scene gives them.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"

namespace engine {

/// The colour of a palette role ("primary", "secondary", "success", "danger", "warning", "special",
/// "accent", "coin", "surface", "raised", "background", "scrim", "glass", "shade", "track", "text",
/// "muted", "positive", "negative", "info", "dark", "focus"), or none for a name the palette lacks.
std::optional<Colour> paletteColour(std::string_view role);

/// How a button's face is drawn.
enum class ButtonShape {
    Rounded, ///< a rounded face on a darker lip that it presses down into
    Round,   ///< a round plate (an icon button)
    Bare,    ///< no face: only its icon or sprite, which sinks when pressed (the garage's arrows)
};

/// A button style: the palette roles of its face and of its label, and its shape.
struct ButtonStyle {
    std::string_view name;
    std::string_view face;
    std::string_view label;
    ButtonShape shape = ButtonShape::Rounded;
};

/// The style of that name ("primary", "secondary", "success", "danger", "warning", "special", "raised",
/// "glass", "icon", "bare"), or nullptr.
const ButtonStyle* buttonStyle(std::string_view name);

/// The size of a step of the type scale in layout px of the 1280 × 720 reference canvas ("display" 88,
/// "title" 56, "heading" 40, "body" 28, "label" 24, "caption" 22), or none. The smallest, a caption, still
/// reads at 11 px in a 640 × 360 window.
std::optional<float> textStyleSize(std::string_view style);

/// Whether a generated icon of that name exists (what a Button's `icon` may name).
bool isIconName(std::string_view name);
/// Every icon's name (the front end draws each).
std::span<const std::string_view> iconNameList();

/// What a field names in the theme.
enum class ThemeName { PaletteRole, TextStyle, ButtonStyle, Icon };
/// A component's check of such a field: a problem for `field` when `name` is set but the theme lacks it.
void checkThemeName(std::vector<FieldProblem>& problems, const char* field, const std::string& name, ThemeName kind);

/// The names a field of that kind takes, quoted and comma-separated, for error messages.
std::string paletteRoleNames();
std::string buttonStyleNames();
std::string textStyleNames();
std::string iconNames();

} // namespace engine
