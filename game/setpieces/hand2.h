#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Scrollbar;
}
namespace vehiclekit {
class GearButton;
}

namespace game {

/// The tutorial hand over the HUD's gear lever: at the start of a drive it points the gear into drive,
/// after parking in the finish zone into neutral. Each hint shows until the lever is checked (every 0.5 s
/// of game time, so never while paused) to be in the wanted range: below 0.1 for drive, strictly between
/// 0.4 and 0.6 for neutral. The two hints run independently; starting one twice runs two series of checks,
/// and the first check that succeeds ends both.
class hand2 : public engine::Component {
public:
    engine::Ref<engine::Scrollbar> gearsl;    ///< the HUD's gear lever, 0..1: 0 drive, 0.5 neutral
    engine::Ref<engine::GameObject> handani1; ///< the hand asking for drive
    engine::Ref<engine::GameObject> handani2; ///< the hand asking for neutral
    engine::Ref<vehiclekit::GearButton> ak;   ///< the on-screen gear control; the hints do not use it

    /// The hand2 created last.
    static engine::Ref<hand2> instance;

    void driveup();
    void park();
    void gearstart();
    void gearspark();

    static void reflect(engine::TypeBuilder<hand2>& t);

protected:
    void onCreate() override;
};

/// Marks the hand's animated parts; no behaviour of its own.
class handani : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<handani>&) {}
};

/// Marks the hand's animated parts; no behaviour of its own.
class handani3 : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<handani3>&) {}
};

} // namespace game
