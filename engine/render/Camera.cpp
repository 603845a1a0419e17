/*
 * Exposes the camera settings by name with their limits, and selects and orders the cameras to
 * draw.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView).range(1, 179);
    // A perspective projection needs a near plane in front of the eye, so zero is excluded.
    t.field("nearClip", &Camera::nearClip).min(0.001);
    t.field("farClip", &Camera::farClip).min(0.01);
    t.field("depth", &Camera::depth);
    t.field("clearColour", &Camera::clearColour);
}

std::vector<Camera*> camerasInDrawOrder(const World& world) {
    std::vector<Camera*> cameras;
    for (Component* c : world.findComponents(typeid(Camera)))
        if (c->isActiveAndEnabled()) cameras.push_back(static_cast<Camera*>(c));
    // Stability keeps equal depths in the order found: depths 1, 0, 0 give both zeros as found,
    // then 1.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace engine
