#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Stands in for the gameplay controller in the stand-in "VelPlayMenu" scene, so the menu's level choice
/// has somewhere to go and a way back.
class GameplayPlaceholder : public engine::Component {
public:
    /// Back to the menu the way the gameplay scene's Home goes: the menu then opens at its main panel.
    void Home();

    static void reflect(engine::TypeBuilder<GameplayPlaceholder>& t);
};

} // namespace game
