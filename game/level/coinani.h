#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Leaves an effect behind where a coin was picked up: each time its object is switched off, a copy of
/// `coinTemplate` appears at the object's position with no rotation (active, even when the template waits
/// hidden in the scene). A coin hidden with its level (the lab switching levels) leaves none.
class coinani : public engine::Component {
public:
    engine::Ref<engine::GameObject> coinTemplate; ///< the effect copied

    static void reflect(engine::TypeBuilder<coinani>& t);

protected:
    void onDisable() override;
};

} // namespace game
