/*
 * Binds the facade's rate-us request to a button at start; the button returned by bindLinkButton
 * replaces any earlier field value.
 */
#include "game/services/RateUS.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/services/LinkButton.h"
#include "game/services/LumoraAds.h"

namespace game {

void RateUS::reflect(engine::TypeBuilder<RateUS>& t) { t.field("RateUSButton", &RateUS::RateUSButton); }

void RateUS::onStart() { RateUSButton = bindLinkButton(*this, &LumoraAds::RateUs, "rate-us"); }

} // namespace game
