#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace game {

/// Makes the button on its own object open the more-apps link that the ads service supplies.
class MoreGames : public engine::Component {
public:
    /// Taken from the own object on the first frame.
    engine::Ref<engine::Button> MoreAppsButton;

    static void reflect(engine::TypeBuilder<MoreGames>& t);

protected:
    void onStart() override;
};

} // namespace game
