#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// A banner for `sceneIndex` while its object (a loading screen) is shown; hidden when it goes away or
/// is destroyed.
class LoadingAd : public engine::Component {
public:
    int sceneIndex = 0;

    static void reflect(engine::TypeBuilder<LoadingAd>& t);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void hide();
};

} // namespace game
