// The in-drive HUD: the bonus-level countdown with its warning sound and its automatic completion, the gear
// lever's reverse and delayed reset, pause and resume, the toggled HUD panel, the late sound object and
// overlay, and the per-frame hold that keeps the revive fill empty just after a revive.
#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Prefs.h"
#include "game/gameplay/SceneRefs.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/level/DaxParkingbarScrip.h"

namespace game {

namespace {
constexpr double kNoticeSeconds = 5;       ///< s of game time the bonus notice shows before the countdown
constexpr float kWarningBelow = 5;         ///< s left when the warning sound starts
constexpr double kGearsetDelay = 1;        ///< s of game time
constexpr float kPausedTimeScale = 0.001f; ///< not 0: play, physics and delayed calls crawl
constexpr double kGpSoundAfter = 2;        ///< s of real time
constexpr double kLoadingHideAfter = 2;    ///< s of game time
constexpr float kReverse = 1;              ///< gear lever: 0 drive, 0.5 neutral, 1 reverse
} // namespace

void VelPlayUI::onUpdate() {
    holdReviveFill();
    runCountdown();
}

void VelPlayUI::holdReviveFill() {
    if (!filamou) return;
    if (fill) fill->setFillAmount(0);
    rslider = false;
}

void VelPlayUI::runCountdown() {
    if (!timerbool) return;
    if (m_outcome != DriveOutcome::Running) { // the first outcome ends the countdown where it stands
        timerbool = false;
        if (timersound) timersound->stop();
        return;
    }
    if (!(timer > 0)) return;
    timer -= world().time().deltaTime();
    refs::setText(timertxt, std::to_string(static_cast<long long>(std::floor(timer))));
    if (timer < kWarningBelow && timersound && !timersound->isPlaying()) timersound->play();
    if (timer < 0 && !bonuswin) {
        bonuswin = true;
        if (DaxParkingbarScrip::inst) DaxParkingbarScrip::inst->completecond();
        else world().log().debug(describe() + ": the bonus countdown ended but no DaxParkingbarScrip is live");
        if (timersound) timersound->stop();
    }
}

void VelPlayUI::setspeedon() {
    for (const auto& object : speedtest) refs::setActive(object, true);
    bonus_level();
}

void VelPlayUI::bonus_level() {
    engine::SettingsStore& store = world().store();
    if (read(store, Keys::bonus_level) != 1) return;
    // Only Impossible Tracks has a bonus level: a flag that Home left behind does not time other modes.
    if (read(store, Keys::mode) != 1) {
        world().log().debug("bonus_level is set outside Impossible Tracks; no countdown");
        return;
    }
    refs::setActive(timerimage, true);
    refs::setActive(bonusins, true);
    invoke("bonusoff", kNoticeSeconds, [this] { bonusoff(); });
}

void VelPlayUI::bonusoff() {
    refs::setActive(bonusins, false);
    timerbool = true;
}

void VelPlayUI::gearreverse() {
    if (gearsl) gearsl->setValue(kReverse);
}

void VelPlayUI::gearset_delay() {
    invoke("gearset", kGearsetDelay, [this] { gearset(); });
}

void VelPlayUI::OnPause() {
    refs::setActive(DrivePanel, false);
    refs::setActive(PausePanel, true);
    world().audio().paused = true;
    world().time().setTimeScale(kPausedTimeScale);
}

void VelPlayUI::OnResume() {
    refs::setActive(DrivePanel, true);
    refs::setActive(PausePanel, false);
    world().time().setTimeScale(1);
    world().audio().paused = false;
}

void VelPlayUI::toglee() {
    const bool open = !tfunction; // the state survives a scene load, the animator does not
    tfunction = open;
    if (uianim) uianim->setBool("Open", open);
    else world().log().debug(describe() + ": uianim is not set; the HUD panel does not move");
}

void VelPlayUI::startgpsound() { startRoutine(gp()); }

engine::Routine VelPlayUI::gp() {
    co_await engine::waitRealtime(kGpSoundAfter); // real time: it comes even while paused
    refs::setActive(gpsound, true);
}

void VelPlayUI::loadinghide() { startRoutine(loadinghideRoutine()); }

engine::Routine VelPlayUI::loadinghideRoutine() {
    co_await engine::waitSeconds(kLoadingHideAfter);
    refs::setActive(addloading, false);
}

} // namespace game
