#include "game/services/MoreGames.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/services/LumoraAds.h"

namespace game {

void MoreGames::reflect(engine::TypeBuilder<MoreGames>& t) { t.field("MoreAppsButton", &MoreGames::MoreAppsButton); }

void MoreGames::onStart() {
    MoreAppsButton = gameObject().getComponent<engine::Button>();
    if (!MoreAppsButton) {
        world().log().error(describe() + ": no Button on this object; the more-apps link cannot be opened");
        return;
    }
    // The world outlives every button in it, so the listener may hold it.
    engine::World* w = &world();
    MoreAppsButton->addListener([w] {
        if (LumoraAds* ads = LumoraAds::Instance(*w)) ads->MoreApps();
    });
}

} // namespace game
