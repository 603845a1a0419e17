#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

/// The gameplay scene's controller. For now it carries only the process-wide values that the menu reads;
/// the level set-up, garage, HUD and level-end operations join it with the gameplay scene.
class VelPlayUI : public engine::Component {
public:
    /// The live gameplay controller (set when it is created); none outside the gameplay scene.
    static engine::Ref<VelPlayUI> inst;
    /// True after Next, false after Home: a menu that starts while it is set opens at the level list
    /// of the stored mode. Not stored; lives as long as the process.
    static bool isnextClick;
    /// Whether the toggled HUD panel was last opened; a scene load does not reset it.
    static bool tfunction;
};

} // namespace game
