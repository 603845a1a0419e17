#pragma once
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

/// The object at "/Root/Child" among roots, by names (inactive objects too), or nullptr.
GameObject* findByPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path);

} // namespace engine
