#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace game {

/// Makes the button on its own object open the rate-us link that the ads service supplies.
class RateUS : public engine::Component {
public:
    /// Taken from the own object on the first frame.
    engine::Ref<engine::Button> RateUSButton;

    static void reflect(engine::TypeBuilder<RateUS>& t);

protected:
    void onStart() override;
};

} // namespace game
