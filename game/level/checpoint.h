#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// Chains scene objects: `nxt` is hidden when this object is created and shown each time this object goes
/// away, so checkpoints (or anything else) can be revealed one after another. The coins placed on this
/// object are freed into the level when it shows, so they stay when it is later hidden.
class checpoint : public engine::Component {
public:
    engine::Ref<engine::GameObject> nxt;   ///< revealed when this object becomes inactive
    engine::Ref<engine::GameObject> coins; ///< coins placed on this object; may be empty

    static void reflect(engine::TypeBuilder<checpoint>& t);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace game
