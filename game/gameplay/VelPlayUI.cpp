/*
 * Holds the reflection table and the static members of the gameplay controller; no play logic runs
 * here. reflect() passes one TypeBuilder through seven helpers, six adding fields by duty and the
 * last adding the operations that can be called by name. Scene data reaches a member through its
 * quoted name, so string and member pointer must stay a pair, and renaming a string cuts off the
 * scenes that use it. The statics belong to the process rather than to an instance, so a scene
 * load does not by itself reset them.
 */
#include "game/gameplay/VelPlayUI.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "vehiclekit/GearButton.h"

namespace game {

// Empty until a controller has been created, so code that can run outside the gameplay scene must
// test it before use.
engine::Ref<VelPlayUI> VelPlayUI::inst;
// Being static, it can be written without a controller, as GameplayPlaceholder::Home() does.
bool VelPlayUI::isnextClick = false;
bool VelPlayUI::tfunction = false;
int VelPlayUI::modnum = 0;

namespace {

void reflectGarage(engine::TypeBuilder<VelPlayUI>& t) {
    // CarModle and `speeds` share one length because both are indexed by car: adding a car means
    // extending the two arrays together, in the same order.
    t.field("CarModle", &VelPlayUI::CarModle).length(kCarCount);
    t.field("ModleNum", &VelPlayUI::ModleNum);
    t.field("speeds", &VelPlayUI::speeds).length(kCarCount);
    t.field("garage", &VelPlayUI::garage);
    t.field("CarSelectionPanel", &VelPlayUI::CarSelectionPanel);
    t.field("carscam", &VelPlayUI::carscam);
    t.field("buybtn", &VelPlayUI::buybtn);
    t.field("Selectbtn", &VelPlayUI::Selectbtn);
    t.field("LockImage", &VelPlayUI::LockImage);
    t.field("PurchasedText", &VelPlayUI::PurchasedText);
    t.field("LowCashText", &VelPlayUI::LowCashText);
    t.field("CashRequired", &VelPlayUI::CashRequired);
    t.field("cash", &VelPlayUI::cash);
}

void reflectDrive(engine::TypeBuilder<VelPlayUI>& t) {
    t.field("DrivePanel", &VelPlayUI::DrivePanel);
    t.field("PausePanel", &VelPlayUI::PausePanel);
    t.field("drivecam", &VelPlayUI::drivecam);
    t.field("controlbtns", &VelPlayUI::controlbtns);
    t.field("startpanel", &VelPlayUI::startpanel);
    t.field("city", &VelPlayUI::city);
}

void reflectLevels(engine::TypeBuilder<VelPlayUI>& t) {
    t.field("levels", &VelPlayUI::levels).length(kLevelsPerMode);
    // The bonus level sits at index 15, behind the regular levels 0 to 14, so this array takes 15
    // + 1 = 16 entries where the other two modes take 15.
    t.field("levels2", &VelPlayUI::levels2).length(kBonusLevelIndex + 1);
    t.field("levels3", &VelPlayUI::levels3).length(kLevelsPerMode);
    t.field("MegarmpGO", &VelPlayUI::MegarmpGO);
    t.field("imposibleGO", &VelPlayUI::imposibleGO);
    t.field("DeadlyGo", &VelPlayUI::DeadlyGo);
    t.field("bbase", &VelPlayUI::bbase);
    t.field("wateredd", &VelPlayUI::wateredd);
    t.field("levelset", &VelPlayUI::levelset);
    t.field("levelnumber", &VelPlayUI::levelnumber);
    t.field("baloonset", &VelPlayUI::baloonset);
    t.field("dummy", &VelPlayUI::dummy);
    t.field("dummypnt4reset", &VelPlayUI::dummypnt4reset);
    t.field("gear1", &VelPlayUI::gear1);
    t.field("gearsl", &VelPlayUI::gearsl);
}

void reflectHud(engine::TypeBuilder<VelPlayUI>& t) {
    // The countdown's plain values are fields too, so a scene can start with its own in place of
    // the header's 60, false and false.
    t.field("timer", &VelPlayUI::timer);
    t.field("timerbool", &VelPlayUI::timerbool);
    t.field("bonuswin", &VelPlayUI::bonuswin);
    t.field("timertxt", &VelPlayUI::timertxt);
    t.field("timerimage", &VelPlayUI::timerimage);
    t.field("bonusins", &VelPlayUI::bonusins);
    t.field("timersound", &VelPlayUI::timersound);
    t.field("speedtest", &VelPlayUI::speedtest);
    t.field("uianim", &VelPlayUI::uianim);
    t.field("fill", &VelPlayUI::fill);
    t.field("filamou", &VelPlayUI::filamou);
    t.field("rslider", &VelPlayUI::rslider);
    t.field("gpsound", &VelPlayUI::gpsound);
    t.field("addloading", &VelPlayUI::addloading);
    t.field("coins", &VelPlayUI::coins);
    t.field("coinsfinal", &VelPlayUI::coinsfinal);
}

// Covers the falls, revive and lives as well as the completion panel. timerbonusvalue is a result
// more than a setting: cointwin() overwrites it with its draw, and coinsearnedadd() reads it back
// so that the pay-in matches the total shown.
void reflectLevelEnd(engine::TypeBuilder<VelPlayUI>& t) {
    t.field("timebonus", &VelPlayUI::timebonus);
    t.field("totalbonus", &VelPlayUI::totalbonus);
    t.field("earnedcoins", &VelPlayUI::earnedcoins);
    t.field("timerbonusvalue", &VelPlayUI::timerbonusvalue);
    t.field("t1", &VelPlayUI::t1);
    t.field("t2", &VelPlayUI::t2);
    t.field("music", &VelPlayUI::music);
    t.field("fail", &VelPlayUI::fail);
    t.field("revie1", &VelPlayUI::revie1);
    t.field("revie2", &VelPlayUI::revie2);
    t.field("revievetxt", &VelPlayUI::revievetxt);
    t.field("lives", &VelPlayUI::lives);
    t.field("livestxt", &VelPlayUI::livestxt);
    t.field("stars1", &VelPlayUI::stars1);
    t.field("stars2", &VelPlayUI::stars2);
    t.field("stars3", &VelPlayUI::stars3);
    t.field("blackpanel", &VelPlayUI::blackpanel);
}

// The first five entries refer to whole objects, while brake1, left1 and right1 refer to Image
// components, so left and left1 are not interchangeable in the scene data.
void reflectWater(engine::TypeBuilder<VelPlayUI>& t) {
    t.field("waterproday", &VelPlayUI::waterproday);
    t.field("race", &VelPlayUI::race);
    t.field("left", &VelPlayUI::left);
    t.field("right", &VelPlayUI::right);
    t.field("gear", &VelPlayUI::gear);
    t.field("brake1", &VelPlayUI::brake1);
    t.field("left1", &VelPlayUI::left1);
    t.field("right1", &VelPlayUI::right1);
}

// Each operation listed is a public member without parameters or result. completeDrive() and
// failDrive() are not in the table, so a drive's outcome is claimed from code and not by a scene
// call naming them.
void reflectOperations(engine::TypeBuilder<VelPlayUI>& t) {
    t.op("MegaRampsLvls", &VelPlayUI::MegaRampsLvls);
    t.op("ImposibleTrackslvls", &VelPlayUI::ImposibleTrackslvls);
    t.op("deadlytrackslvl", &VelPlayUI::deadlytrackslvl);
    t.op("checkpointfinder", &VelPlayUI::checkpointfinder);
    t.op("ModleSelctionBtn", &VelPlayUI::ModleSelctionBtn);
    t.op("baloonsetpos", &VelPlayUI::baloonsetpos);
    t.op("baloonsetpos1", &VelPlayUI::baloonsetpos1);
    t.op("timereset", &VelPlayUI::timereset);
    t.op("release", &VelPlayUI::release);
    t.op("carunlock", &VelPlayUI::carunlock);
    t.op("Reset", &VelPlayUI::Reset);
    t.op("Resetorg", &VelPlayUI::Resetorg);
    t.op("stuntscripton", &VelPlayUI::stuntscripton);
    t.op("gearset", &VelPlayUI::gearset);
    t.op("NextModleBtn", &VelPlayUI::NextModleBtn);
    t.op("PreviousModleBtn", &VelPlayUI::PreviousModleBtn);
    t.op("buyCars", &VelPlayUI::buyCars);
    t.op("setspeedon", &VelPlayUI::setspeedon);
    t.op("bonus_level", &VelPlayUI::bonus_level);
    t.op("bonusoff", &VelPlayUI::bonusoff);
    t.op("gearreverse", &VelPlayUI::gearreverse);
    t.op("gearset_delay", &VelPlayUI::gearset_delay);
    t.op("OnPause", &VelPlayUI::OnPause);
    t.op("OnResume", &VelPlayUI::OnResume);
    t.op("toglee", &VelPlayUI::toglee);
    t.op("startgpsound", &VelPlayUI::startgpsound);
    t.op("loadinghide", &VelPlayUI::loadinghide);
    t.op("cointextupdate", &VelPlayUI::cointextupdate);
    t.op("cointwin", &VelPlayUI::cointwin);
    // Order matters: cointwin() must run first, since it draws the bonus that coinsearnedadd()
    // pays. With 50 coins and a draw of 20, coinsearnedadd() adds 70 to the balance, whereas
    // cashupdate() adds the 50 alone. Each call of either one pays again, so a button that should
    // pay once needs something like HideAfterClick.
    t.op("coinsearnedadd", &VelPlayUI::coinsearnedadd);
    t.op("cashupdate", &VelPlayUI::cashupdate);
    t.op("winsounncaroff", &VelPlayUI::winsounncaroff);
    t.op("OnNext", &VelPlayUI::OnNext);
    t.op("onnextscenecall", &VelPlayUI::onnextscenecall);
    t.op("OnRestart", &VelPlayUI::OnRestart);
    t.op("OnCompleteRestart", &VelPlayUI::OnCompleteRestart);
    t.op("OnHome", &VelPlayUI::OnHome);
}

} // namespace

void VelPlayUI::reflect(engine::TypeBuilder<VelPlayUI>& t) {
    reflectGarage(t);
    reflectDrive(t);
    reflectLevels(t);
    reflectHud(t);
    reflectLevelEnd(t);
    reflectWater(t);
    reflectOperations(t);
}

} // namespace game
