/*
 * Exposes one bindable operation, Load, which hands a scene name to World::loadScene to be loaded
 * later.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void SceneLoader::reflect(TypeBuilder<SceneLoader>& t) { t.op("Load", &SceneLoader::Load); }

void SceneLoader::Load(std::string scene) { world().loadScene(std::move(scene)); }

} // namespace engine
