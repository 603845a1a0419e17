#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The privacy-policy page hides the banner while it is shown and brings back the banner for
/// `sceneIndex` when it closes. Index 0 is a scene mistake: it is reported, and the banner still hides.
class PrivacyPolicyAd : public engine::Component {
public:
    int sceneIndex = 0;

    static void reflect(engine::TypeBuilder<PrivacyPolicyAd>& t);

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
