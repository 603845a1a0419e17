#pragma once
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// Lets a button leave for another scene: `"/Canvas:SceneLoader.Load(\"VelUser\")"` loads that scene at the
/// end of the frame. An unknown scene is reported as a scene that failed to load, and the current one stays.
class SceneLoader : public Component {
public:
    void Load(std::string scene);

    static void reflect(TypeBuilder<SceneLoader>& t);
};

} // namespace engine
