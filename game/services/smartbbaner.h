#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// A banner that a button or a scene event asks for: banner() points the selection placement at
/// `scenenumb` and shows a banner for it. Needs a SelectionSceneAds in the scene.
class smartbbaner : public engine::Component {
public:
    int scenenumb = 0;

    void banner();

    static void reflect(engine::TypeBuilder<smartbbaner>& t);
};

} // namespace game
