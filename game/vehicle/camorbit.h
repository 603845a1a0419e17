#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace game {

/// A camera that orbits an object (the garage's showcase): it circles slowly around the pivot with a
/// 60° view; while the player drags with the primary pointer (and `rotatio` allows it) the view zooms in
/// to 50° and the orbit follows the finger, easing back to the slow idle orbit on release.
///
/// Input comes from the world's named controls: "pointer" is 1 while the primary pointer (first mouse
/// button or touch) is held, "Mouse X" is its horizontal movement this frame. The view is that of the main
/// camera: the first active, enabled Camera on an object tagged "MainCamera".
class camorbit : public engine::Component {
public:
    engine::Ref<engine::GameObject> target; ///< the object to orbit; its position at the first frame is the pivot
    float cameraRotateSpeed = 5;            ///< orbit speed: the idle orbit settles at × 0.02 degrees per frame
    bool rotatio = false;                   ///< the player may turn the orbit by dragging
    float x = 0;                            ///< degrees per frame: the current orbit step

    static void reflect(engine::TypeBuilder<camorbit>& t);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Camera* mainCamera();

    engine::Vec3 point{0}; ///< the pivot
    bool m_reportedNoCamera = false;
};

} // namespace game
