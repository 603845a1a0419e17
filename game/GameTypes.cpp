#include "game/GameTypes.h"

#include "engine/input/Controls.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/autopilot/Autopilot.h"
#include "game/cars/CarDesign.h"
#include "game/cars/CarFittings.h"
#include "game/cars/CarShowroom.h"
#include "game/gameplay/CarStats.h"
#include "game/gameplay/ControlPress.h"
#include "game/gameplay/ControlShift.h"
#include "game/gameplay/ControlSwitch.h"
#include "game/gameplay/SceneCalls.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/level/DaxFailScript.h"
#include "game/level/DaxParkingbarScrip.h"
#include "game/level/FinishLine.h"
#include "game/level/Pplayer.h"
#include "game/level/arrow.h"
#include "game/level/checpoint.h"
#include "game/level/coinani.h"
#include "game/level/coincalculate.h"
#include "game/level/completecash.h"
#include "game/level/cpgetter.h"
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
#include "game/setpieces/Daxnewone.h"
#include "game/setpieces/ReplaceObjects.h"
#include "game/setpieces/animations_on.h"
#include "game/setpieces/anioff.h"
#include "game/setpieces/barier.h"
#include "game/setpieces/boxdetector.h"
#include "game/setpieces/colliders.h"
#include "game/setpieces/delayaniplay.h"
#include "game/setpieces/endpartiii.h"
#include "game/setpieces/fpsDisplay.h"
#include "game/setpieces/hand2.h"
#include "game/setpieces/heliscript.h"
#include "game/setpieces/lightchager.h"
#include "game/setpieces/soundplay.h"
#include "game/setpieces/trafficcar.h"
#include "game/setpieces/waterstunts.h"
#include "game/track/LabCar.h"
#include "game/track/LevelLab.h"
#include "game/track/LevelWatch.h"
#include "game/track/ModeSky.h"
#include "game/track/PieceChain.h"
#include "game/track/TrackLevel.h"
#include "game/vehicle/BodyLean.h"
#include "game/vehicle/CarDamage.h"
#include "game/vehicle/CarEffects.h"
#include "game/vehicle/HandleTyreGrip.h"
#include "game/vehicle/camorbit.h"
#include "game/vehicle/nos.h"
#include "game/vehicle/player_Car.h"
#include "game/vehicle/rotation1.h"
#include "game/vehicle/rotationset.h"
#include "game/vehicle/speed.h"
#include "game/vehicle/tirerotation.h"
#include "game/vehicle/wings.h"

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
    types.add<heliscript>("heliscript");
    types.add<rotationset>("rotationset");
    types.add<CarDamage>("CarDamage");
    // NOS pickups, tyre grip, the orbit camera and the cosmetic spinners.
    types.add<nos>("nos");
    types.add<HandleTyreGrip>("HandleTyreGrip");
    types.add<camorbit>("camorbit");
    types.add<tirerotation>("tirerotation");
    types.add<wings>("wings");
    types.add<speed>("speed");
    types.add<CarEffects>("CarEffects");
    types.add<BodyLean>("BodyLean");
    types.add<rotation1>("rotation1");
    // Level set pieces: traffic, barriers, triggered animations, parking sensors, tools, the tutorial hand.
    types.add<trafficcar>("trafficcar");
    types.add<barier>("barier");
    types.add<boxdetector>("boxdetector");
    types.add<animations_on>("animations_on");
    types.add<anioff>("anioff");
    types.add<delayaniplay>("delayaniplay");
    types.add<lightchager>("lightchager");
    types.add<endpartiii>("endpartiii");
    types.add<colliders>("colliders");
    types.add<Daxnewone>("Daxnewone");
    types.add<soundplay>("soundplay");
    types.add<ReplaceObjects>("ReplaceObjects");
    types.add<fpsDisplay>("fpsDisplay");
    types.add<hand2>("hand2");
    types.add<handani>("handani");
    types.add<handani3>("handani3");
    // The gameplay scene: its controller, the garage's car figures, keys and controllers on its controls.
    types.add<VelPlayUI>("VelPlayUI");
    types.add<CarStats>("CarStats");
    types.add<ControlPush>("ControlPush"); // abstract: scenes name what it does when pushed
    types.add<ControlPress>("ControlPress");
    types.add<ControlSwitch>("ControlSwitch");
    types.add<ControlShift>("ControlShift");
    types.add<CallOnEnable>("CallOnEnable");
    types.add<HideAfterClick>("HideAfterClick");
    // The level's outcome: completion, fail zones and revive, the spike trap, checkpoints, the guidance
    // arrow and the completion panel's counters.
    types.add<DaxParkingbarScrip>("DaxParkingbarScrip");
    types.add<DaxFailScript>("DaxFailScript");
    types.add<Pplayer>("Pplayer");
    types.add<cpgetter>("cpgetter");
    types.add<checpoint>("checpoint");
    types.add<arrow>("arrow");
    types.add<coincalculate>("coincalculate");
    types.add<coinani>("coinani");
    types.add<completecash>("completecash");
    types.add<FinishLine>("FinishLine");
    // The cars: short descriptions that expand into whole cars when a scene loads.
    types.add<CarFittings>("CarFittings");
    types.add<CarDesign>("CarDesign");
    types.add<CarShowroom>("CarShowroom");
    // Levels: the course of each level object, read from its level file.
    types.add<TrackLevel>("TrackLevel");
    types.add<ModeSky>("ModeSky");
    types.add<Autopilot>("Autopilot");
    types.add<LevelLab>("LevelLab");
    types.add<LabCar>("LabCar");
    types.add<LevelWatch>("LevelWatch");
    types.add<PieceChain>("PieceChain");
}

void declareGameControls(engine::Controls& controls) {
    controls.declareOnOff("autopilot", "the game drives the player's car along the level's route");
    controls.declareOnOff("fps", "the frame rate in the top left corner of the screen");
}

} // namespace game
