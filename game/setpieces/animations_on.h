#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

/// Starts animated pieces of a level (falling blocks, swinging hammers) when the player car drives into
/// its trigger volume, by enabling their animators.
class animations_on : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> ani;

    static void reflect(engine::TypeBuilder<animations_on>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;
};

} // namespace game
