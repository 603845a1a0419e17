#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// A native ad drawn inside its own object while the object is shown. Without an ads facade it requests
/// nothing.
class LumoraNativeAd : public engine::Component {
public:
    int sceneIndex = 0;

    static void reflect(engine::TypeBuilder<LumoraNativeAd>& t);

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
