#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// A coloured image (a generated sprite by name, or a plain rectangle) that can be partly filled.
class Image : public Component {
public:
    enum FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

    Colour colour{1, 1, 1, 1};
    std::string role;   ///< a palette role (engine/ui/Theme.h) painted instead of `colour`; "" keeps `colour`
    std::string sprite; ///< name of a generated sprite ("", "round", "lock", "coin", "arrow", ...)
    int fillMethod = None;

    float fillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1; NaN reads as 0.
    void setFillAmount(float amount) { m_fillAmount = !(amount > 0) ? 0 : amount > 1 ? 1 : amount; }

    /// The colour it is painted in: its palette role's, else `colour`.
    Colour paint() const;

    std::vector<FieldProblem> validate() const;
    static void reflect(TypeBuilder<Image>& t);

private:
    float m_fillAmount = 1;
};

} // namespace engine
