#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

/// Part of a mode's scenery: while the scenery is shown, the driving cameras show its sky.
class ModeSky : public engine::Component {
public:
    engine::Colour sky{0.45f, 0.65f, 0.9f, 1};
    std::vector<engine::Ref<engine::Camera>> cameras;

    static void reflect(engine::TypeBuilder<ModeSky>& t);

protected:
    void onEnable() override;
};

} // namespace game
