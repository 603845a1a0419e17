#pragma once
#include "engine/reflect/TypeRegistry.h"

namespace game {

/// A native ad drawn inside its own object while the object is shown. Without an ads facade it requests
/// nothing.
class LumoraNativeAd : public engine::Component {
public:
    int sceneIndex = 0;

    static void reflect(engine::TypeBuilder<LumoraNativeAd>& t) { t.field("sceneIndex", &LumoraNativeAd::sceneIndex); }

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
