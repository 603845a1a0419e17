#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// A level-building tool that swaps placeholder objects for real ones, in either of two ways:
/// - `replaceWithAry`: each object of `replaceWith` takes the place (position, then rotation) of the
///   object at the same index of `ObjectForReplace`, which with `destroyReplacedObj` is destroyed; the two
///   arrays must be of equal length.
/// - `replaceWithTag`: every active object tagged "replace" gives way to a copy of `instantiateAndReplace`.
class ReplaceObjects : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> ObjectForReplace; ///< the placeholders
    std::vector<engine::Ref<engine::GameObject>> replaceWith;      ///< what takes their places
    engine::Ref<engine::GameObject> instantiateAndReplace;         ///< the template copied over tagged placeholders
    int counter = 0;                                               ///< the loop position
    bool destroyReplacedObj = false;
    bool replaceWithAry = false;
    bool replaceWithTag = false;

    void ReplaceMyObjects();
    /// Destroys entry `counter` of ObjectForReplace at once.
    void DestroyReplacedObjects();
    void InstantiateAndReplaceObj();

    static void reflect(engine::TypeBuilder<ReplaceObjects>& t);

private:
    void destroyAtOnce(engine::GameObject& object);
    engine::GameObject* nextPlaceholder() const;
};

} // namespace game
