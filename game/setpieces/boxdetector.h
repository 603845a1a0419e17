#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

/// A breakable box: the player car driving into its trigger volume hides the intact box, shows the break
/// effect and, 2 s of real time later, puts the time scale back to 1 (whatever slowed it) and hides the
/// box's own object.
class boxdetector : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> boxpieces; ///< the intact box
    engine::Ref<engine::GameObject> particles;              ///< the break effect

    static void reflect(engine::TypeBuilder<boxdetector>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;

private:
    engine::Routine close();
};

} // namespace game
