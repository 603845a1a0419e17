/*
 * Wires a Button to one of the ads facade's link methods, taken as a member pointer so that one
 * function serves different links.
 */
#include "game/services/LinkButton.h"

#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/services/LumoraAds.h"

namespace game {

engine::Ref<engine::Button> bindLinkButton(engine::Component& owner, void (LumoraAds::*open)(), const char* linkName) {
    engine::Button* button = owner.gameObject().getComponent<engine::Button>();
    if (!button) {
        owner.world().log().error(owner.describe() + ": no Button on this object; the " + linkName +
                                  " link cannot be opened");
        return {};
    }
    // The world outlives every button in it, so the listener may hold it.
    engine::World* w = &owner.world();
    // The facade is looked up on each click, so one created after binding is still found.
    button->addListener([w, open] {
        if (LumoraAds* ads = LumoraAds::Instance(*w)) (ads->*open)();
    });
    return button;
}

} // namespace game
