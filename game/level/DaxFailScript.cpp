// A fail zone: the fall counter and the revive countdown. The offer's payments and the routines that open
// the offer and the fail panel are in DaxFailScriptRevive.cpp.
#include "game/level/DaxFailScript.h"

#include <cstdio>
#include <string>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ContactTag.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"

namespace game {

bool DaxFailScript::failbool = false;
engine::Ref<DaxFailScript> DaxFailScript::inst;
engine::Ref<DaxFailScript> DaxFailScript::instance;
const engine::World* DaxFailScript::s_countdownWorld = nullptr;
std::uint64_t DaxFailScript::s_countdownFrame = 0;

namespace {
constexpr double kCountAfter = 2; ///< s of game time from a fall until the counter rises
constexpr float kFillPerSpeed = 0.25f;

/// The countdown's label for fill f: the steps 5..1, with gaps where the label keeps its text (exactly 0.2,
/// 0.4, 0.6, and 0.8 up to 0.98, so "2" stays until the fill passes 0.98).
const char* countdownLabel(float f) {
    if (f > 0 && f < 0.2f) return "5";
    if (f > 0.2f && f < 0.4f) return "4";
    if (f > 0.4f && f < 0.6f) return "3";
    if (f > 0.6f && f < 0.8f) return "2";
    if (f > 0.98f) return "1";
    return nullptr;
}

std::string shortNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
} // namespace

void DaxFailScript::reflect(engine::TypeBuilder<DaxFailScript>& t) {
    t.field("FailPanel", &DaxFailScript::FailPanel);
    t.field("drivepanel", &DaxFailScript::drivepanel);
    t.field("drivecam", &DaxFailScript::drivecam);
    t.field("revivePanel", &DaxFailScript::revivePanel);
    t.field("revivefill", &DaxFailScript::revivefill);
    t.field("Speed", &DaxFailScript::Speed);
    t.op("revivefunctionality", &DaxFailScript::revivefunctionality);
    t.op("failcall", &DaxFailScript::failcall);
    t.op("rewardSuccessfull", &DaxFailScript::rewardSuccessfull);
    t.op("revider", &DaxFailScript::revider);
    t.op("revivefun", &DaxFailScript::revivefun);
    t.op("levelFail", &DaxFailScript::levelFail);
}

void DaxFailScript::onEnable() {
    inst = this;
    if (VelPlayUI::inst) VelPlayUI::inst->rslider = false;
}

void DaxFailScript::onStart() { instance = this; }

engine::Component& DaxFailScript::host() {
    if (VelPlayUI* ui = VelPlayUI::inst.get()) return *ui;
    return *this;
}

void DaxFailScript::onTriggerEnter(const engine::Contact& c) {
    if (!colliderTagged(c, "Player")) return;
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (!ui) {
        world().log().debug(describe() + ": no gameplay controller; the fall is not counted");
        return;
    }
    if (ui->outcome() != DriveOutcome::Running) return; // a finished drive neither resets nor fails
    switch (ui->fail) {
    case 0:
        revider();
        ui->Reset();
        countFallLater(*ui, 0);
        world().log().debug("fail000000");
        break;
    case 1:
    case 2: fallAgain(ui->fail); break;
    case 3:
        failbool = true;
        ui->rslider = false;
        levelFail();
        break;
    default: break;
    }
}

void DaxFailScript::fallAgain(int count) {
    VelPlayUI& ui = *VelPlayUI::inst;
    countFallLater(ui, count);
    revider();
    ui.Reset();
    refs::setActive(drivepanel, false);
    setCamera(false);
    world().audio().volume = 0;
    revivefun();
    world().log().debug("fail1");
}

void DaxFailScript::countFallLater(VelPlayUI& ui, int count) {
    // failvalue, failvalue1 and failvalue2: the counter is on the controller, so the delayed step runs there
    // too and survives a fail zone that the level hides meanwhile.
    static const char* const kSteps[] = {"failvalue", "failvalue1", "failvalue2"};
    engine::Ref<VelPlayUI> controller(&ui);
    ui.invoke(kSteps[count], kCountAfter, [controller, count] {
        if (controller) controller->fail = count + 1;
    });
}

void DaxFailScript::onUpdate() {
    VelPlayUI* ui = VelPlayUI::inst.get();
    if (!ui || !ui->rslider) return;
    const std::uint64_t frame = world().time().frameCount();
    if (s_countdownWorld == &world() && s_countdownFrame == frame) return; // another zone stepped it
    s_countdownWorld = &world();
    s_countdownFrame = frame;
    advanceCountdown();
}

void DaxFailScript::advanceCountdown() {
    if (!revivefill) {
        if (!m_reportedNoFill) world().log().debug(describe() + ": revivefill is not set; no revive countdown");
        m_reportedNoFill = true;
        return;
    }
    VelPlayUI& ui = *VelPlayUI::inst;
    if (revivefill->fillAmount() >= 1) {
        revivefill->setFillAmount(0);
        world().log().debug("fillamount " + shortNumber(revivefill->fillAmount()));
        if (failbool) return; // after a paid revive the offer starts over instead of failing
        failbool = true;
        ui.rslider = false;
        levelFail();
        return;
    }
    revivefill->setFillAmount(revivefill->fillAmount() + Speed * kFillPerSpeed * world().time().deltaTime());
    if (const char* label = countdownLabel(revivefill->fillAmount())) refs::setText(ui.revievetxt, label);
}

} // namespace game
