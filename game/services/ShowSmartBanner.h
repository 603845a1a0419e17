#pragma once
#include "engine/reflect/TypeRegistry.h"

namespace game {

/// Shows a banner for `sceneIndex` each time its object becomes active.
class ShowSmartBanner : public engine::Component {
public:
    int sceneIndex = 0;

    static void reflect(engine::TypeBuilder<ShowSmartBanner>& t) {
        t.field("sceneIndex", &ShowSmartBanner::sceneIndex);
    }

protected:
    void onEnable() override;
};

} // namespace game
