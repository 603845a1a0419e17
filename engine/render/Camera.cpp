#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

std::vector<Camera*> camerasInDrawOrder(const World& world) {
    std::vector<Camera*> cameras;
    for (Component* c : world.findComponents(typeid(Camera)))
        if (c->isActiveAndEnabled()) cameras.push_back(static_cast<Camera*>(c));
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace engine
