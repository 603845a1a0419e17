#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The guidance arrow: turns in the horizontal plane toward the nearest active guidance point (tagged
/// "SavePoint1", which the car hides as it passes them), or toward the nearest "Flag" when no guidance point
/// is left. It refreshes `target` every 0.2 s of game time; with no target it holds its heading.
class arrow : public engine::Component {
public:
    engine::Ref<engine::GameObject> target; ///< a guidance point found by the last refresh, or none

    static void reflect(engine::TypeBuilder<arrow>& t);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void find();
    void turnToward(const engine::GameObject& candidate);
};

} // namespace game
