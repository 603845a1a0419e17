#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Spins its object about any of its own axes at a constant rate of game time.
class rotation1 : public engine::Component {
public:
    bool x = false, y = false, z = false; ///< which of the object's own axes to spin about
    float speed = 5;                      ///< degrees per second

    static void reflect(engine::TypeBuilder<rotation1>& t);

protected:
    void onUpdate() override;
};

} // namespace game
