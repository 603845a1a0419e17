#pragma once
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Base of the scripts that let keys and controllers work the on-screen controls: it watches a named
/// control ("steer", "throttle", "reset", ... as the keyboard, a controller or an automation script holds
/// it) and acts once each time the control is pushed past its threshold. A control already held when the
/// object becomes active must be let go first.
class ControlPush : public engine::Component {
public:
    std::string control = "throttle";
    /// Positive: pushed when the control is at or above it; negative: at or below it.
    float threshold = 0.5f;

    static void reflect(engine::TypeBuilder<ControlPush>& t);

protected:
    /// The control has just been pushed past the threshold.
    virtual void pushedPast() = 0;

    void onEnable() override;
    void onUpdate() override;

private:
    bool pushed() const;
    bool m_held = true;
};

} // namespace game
