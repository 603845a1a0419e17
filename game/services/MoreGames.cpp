/*
 * Hands bindLinkButton the facade method and a label, then stores the returned button over any
 * value the field held.
 */
#include "game/services/MoreGames.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LinkButton.h"
#include "game/services/LumoraAds.h"

namespace game {

void MoreGames::reflect(engine::TypeBuilder<MoreGames>& t) { t.field("MoreAppsButton", &MoreGames::MoreAppsButton); }

void MoreGames::onStart() { MoreAppsButton = bindLinkButton(*this, &LumoraAds::MoreApps, "more-apps"); }

} // namespace game
