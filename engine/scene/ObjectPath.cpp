/*
 * Resolves a path by descending one level of children per name, taking the first object that
 * matches at each level.
 */
#include "engine/scene/ObjectPath.h"

#include "engine/scene/GameObject.h"

namespace engine {

GameObject* findByPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
    if (path.size() < 2 || path.front() != '/') return nullptr;
    const std::vector<std::unique_ptr<GameObject>>* level = &roots;
    GameObject* current = nullptr;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        // The last name has no slash after it. Ending it at size() makes start size() + 1, which
        // stops the loop: for "/A", end is 2 and start becomes 3.
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        GameObject* next = nullptr;
        for (auto& o : *level)
            if (o->name() == part) {
                next = o.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        level = &next->children();
        start = end + 1;
    }
    return current;
}

} // namespace engine
