/*
 * Circles the object around a fixed pivot, easing both the orbit step and the main camera's field
 * of view toward a dragging or an idle goal. The pivot is set once at the start, and every frame
 * then turns around it. Without a main camera the orbit still runs and only the zoom is skipped.
 */
#include "game/vehicle/camorbit.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
constexpr float kZoomedView = 50; ///< degrees while dragging
constexpr float kIdleView = 60;   ///< degrees otherwise

/// Unity-style interpolation: t is held to 0..1, so a long frame lands on b rather than past it.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
} // namespace

void camorbit::reflect(engine::TypeBuilder<camorbit>& t) {
    t.field("target", &camorbit::target);
    t.field("cameraRotateSpeed", &camorbit::cameraRotateSpeed);
    t.field("rotatio", &camorbit::rotatio);
    t.field("x", &camorbit::x);
}

void camorbit::onStart() {
    if (!target) return;
    // Copied once, so the pivot stays put if the target moves later.
    point = target->position();
    gameObject().lookAt(point);
}

engine::Camera* camorbit::mainCamera() {
    for (engine::GameObject* o : world().findAllWithTag("MainCamera"))
        if (auto* camera = o->getComponent<engine::Camera>(); camera && camera->enabled()) return camera;
    if (!m_reportedNoCamera) {
        m_reportedNoCamera = true;
        world().log().debug(describe() +
                            ": no main camera (a Camera tagged \"MainCamera\"); the view is left as it is");
    }
    return nullptr;
}

void camorbit::onUpdate() {
    const float dt = world().time().deltaTime();
    const engine::Controls& input = world().controls();
    engine::Camera* view = mainCamera();
    if (input.get("pointer") > 0 && rotatio) {
        // With speed 5 the clamp limits a drag to 10 degrees per frame either way.
        const float drag = std::clamp(input.get("Mouse X"), -2.0f, 2.0f) * cameraRotateSpeed;
        x = lerp(x, drag, dt * 5);
        if (view) {
            // Brings a view outside 50 to 60 degrees into that range at once, before the slow zoom
            // starts.
            view->fieldOfView = std::clamp(view->fieldOfView, kZoomedView, kIdleView);
            view->fieldOfView = lerp(view->fieldOfView, kZoomedView, dt);
        }
    } else {
        x = lerp(x, cameraRotateSpeed * 0.02f, dt * 10);
        if (view) view->fieldOfView = lerp(view->fieldOfView, kIdleView, dt);
    }
    // The step isn't scaled by frame time: the idle 0.1 degrees per frame is 6 degrees a second at
    // 60 frames per second.
    gameObject().rotateAround(point, engine::kUp, x);
}

} // namespace game
