#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Shows a banner for `sceneIndex` each time its object becomes active.
class ShowSmartBanner : public engine::Component {
public:
    int sceneIndex = 0;

    static void reflect(engine::TypeBuilder<ShowSmartBanner>& t);

protected:
    void onEnable() override;
};

} // namespace game
