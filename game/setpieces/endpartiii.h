#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The end of a course: when the player car drives into its trigger volume the view switches from the
/// chase camera to the ending camera.
class endpartiii : public engine::Component {
public:
    engine::Ref<engine::GameObject> drivecam;  ///< the chase camera's object
    engine::Ref<engine::GameObject> endingcam; ///< the ending camera's object

    static void reflect(engine::TypeBuilder<endpartiii>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;
};

} // namespace game
