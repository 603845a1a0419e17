#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// A barrier on the track: when the player car drives into its trigger volume, the animator on its own
/// object runs for 8 s of game time and is then switched off, holding its pose.
class barier : public engine::Component {
public:
    void animatoroff();

    static void reflect(engine::TypeBuilder<barier>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;

private:
    void enableAnimator(bool on);
};

} // namespace game
