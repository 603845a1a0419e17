#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Ads on coming back to the main menu: the first activation in a process shows only a banner, every
/// later one (also after scene loads) an interstitial and then a banner, for `sceneIndex`.
class BackToMainMenuAd : public engine::Component {
public:
    int sceneIndex = 0;

    /// Set by the first activation; false at process start.
    static bool isBack;

    static void reflect(engine::TypeBuilder<BackToMainMenuAd>& t);

protected:
    void onEnable() override;
};

} // namespace game
