#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Shows an object while a named on/off control is on and hides it while the control is off: the
/// frame-rate overlay follows the control "fps", which F3 (or a script's `input fps 1`) switches. The
/// control outlives a scene load, so the overlay stays as the player left it.
class ControlSwitch : public engine::Component {
public:
    std::string control = "fps";
    engine::Ref<engine::GameObject> target; ///< the object shown while the control is on

    static void reflect(engine::TypeBuilder<ControlSwitch>& t);

protected:
    void onUpdate() override;

private:
    bool m_warned = false; ///< the missing target was logged
};

} // namespace game
