#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// On the level-complete panel: one second of game time after the panel first shows, shows `adsobj`, and
/// keeps the first-completion flag "true" (1 until the first completion panel of a fresh store has shown).
class completecash : public engine::Component {
public:
    engine::Ref<engine::GameObject> adsobj; ///< shown 1 s after the panel

    static void reflect(engine::TypeBuilder<completecash>& t);

protected:
    void onStart() override;

private:
    engine::Routine panelshow();
};

} // namespace game
