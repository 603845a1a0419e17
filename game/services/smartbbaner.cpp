/*
 * Offers banner() as a reflected operation. The result is ignored because showBannerFor itself
 * logs a missing placement.
 */
#include "game/services/smartbbaner.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/SelectionSceneAds.h"

namespace game {

void smartbbaner::reflect(engine::TypeBuilder<smartbbaner>& t) {
    t.field("scenenumb", &smartbbaner::scenenumb);
    t.op("banner", &smartbbaner::banner);
}

void smartbbaner::banner() { SelectionSceneAds::showBannerFor(*this, scenenumb); }

} // namespace game
