#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace physics {
class Rigidbody;
}

namespace game {

/// Tyre grip and downforce, on the root object of every drivable car beside its Rigidbody: every physics
/// step while enabled it pushes the car sideways against its skid and down onto the track in proportion to
/// its forward speed. The car's contact rules enable it in "grip" volumes and disable it in "lose" ones.
class HandleTyreGrip : public engine::Component {
public:
    /// Sideways force per m/s of skid: tireGrip × 140 N, applied as that × the step length (0.02 s).
    float tireGrip = 1000;
    /// Downward force per m/s of forward speed: downforce N, applied as that × the step length.
    float downforce = 55000;

    static void reflect(engine::TypeBuilder<HandleTyreGrip>& t);

protected:
    void onFixedUpdate() override;

private:
    physics::Rigidbody* body();

    float xVel = 0; ///< m/s, the body's sideways velocity in the car's own frame
    float zVel = 0; ///< m/s, its forward velocity
    engine::Ref<physics::Rigidbody> m_body;
    bool m_reportedNoBody = false;
};

} // namespace game
