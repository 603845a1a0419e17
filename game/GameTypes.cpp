#include "game/GameTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/gameplay/GameplayPlaceholder.h"
#include "game/menu/VelHCI.h"
#include "game/services/BackToMainMenuAd.h"
#include "game/services/LoadingAd.h"
#include "game/services/LumoraAds.h"
#include "game/services/LumoraIconAd.h"
#include "game/services/LumoraNativeAd.h"
#include "game/services/MessagingInitial.h"
#include "game/services/MoreGames.h"
#include "game/services/PanelAds.h"
#include "game/services/PrivacyPolicyAd.h"
#include "game/services/RateUS.h"
#include "game/services/SelectionSceneAds.h"
#include "game/services/ShowAds.h"
#include "game/services/ShowSmartBanner.h"
#include "game/services/smartbbaner.h"
#include "game/setpieces/waterstunts.h"
#include "game/vehicle/player_Car.h"

namespace game {

void registerGameTypes(engine::TypeRegistry& types) {
    // Menu.
    types.add<VelHCI>("VelHCI");
    // Ads facade, placements and the push-message hook.
    types.add<LumoraAds>("LumoraAds");
    types.add<ShowAds>("ShowAds");
    types.add<SelectionSceneAds>("SelectionSceneAds");
    types.add<smartbbaner>("smartbbaner");
    types.add<ShowSmartBanner>("ShowSmartBanner");
    types.add<PanelAds>("PanelAds");
    types.add<BackToMainMenuAd>("BackToMainMenuAd");
    types.add<LoadingAd>("LoadingAd");
    types.add<PrivacyPolicyAd>("PrivacyPolicyAd");
    types.add<LumoraIconAd>("LumoraIconAd");
    types.add<LumoraNativeAd>("LumoraNativeAd");
    types.add<RateUS>("RateUS");
    types.add<MoreGames>("MoreGames");
    types.add<MessagingInitial>("MessagingInitial");
    // The player car and its water driving.
    types.add<player_Car>("player_Car");
    types.add<waterstunts>("waterstunts");
    types.add<waterstunts1>("waterstunts1");
    // The stand-in gameplay scene's way back to the menu.
    types.add<GameplayPlaceholder>("GameplayPlaceholder");
}

} // namespace game
