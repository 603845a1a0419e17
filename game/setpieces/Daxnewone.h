#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Shows the boost effect on its first frame: finds the scene object tagged "booost" and activates its
/// first child.
class Daxnewone : public engine::Component {
public:
    engine::Ref<engine::GameObject> Bostshashka; ///< the boost effect object, found at the first frame

    static void reflect(engine::TypeBuilder<Daxnewone>& t);

protected:
    void onStart() override;
};

} // namespace game
