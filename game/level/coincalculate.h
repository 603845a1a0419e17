#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Text;
} // namespace engine

namespace game {

/// An animated counter on a label of the completion panel: it counts up, one a tick with a coin sound, to the
/// number the label held on its first frame, then hands over to the next counter of a chain. A final
/// counter starts from its label's number and adds the coins of the level just completed.
class coincalculate : public engine::Component {
public:
    engine::Ref<engine::Text> number;          ///< the label counted on
    int max = 0;                               ///< value counted up to
    int current = 0;                           ///< value shown
    engine::Ref<engine::AudioSource> coin;     ///< tick sound
    bool countstart = false;                   ///< counting is enabled
    engine::Ref<engine::GameObject> coins2;    ///< next counter of the chain (with a coincalculate); may be empty
    bool newani = false;                       ///< show `coinsani2` when done
    engine::Ref<engine::GameObject> coinsani2; ///< shown when done, if `newani`
    float countspeed = 0.08f;                  ///< s of game time between ticks
    bool finalcount = false;                   ///< start from the label's number and add "currentlevelcoins"

    /// Starts counting (the first counter of a chain; later ones are started by their predecessor).
    void counterstartbool();

    static void reflect(engine::TypeBuilder<coincalculate>& t);

protected:
    void onStart() override;

private:
    void animation1();
    void handOver();
};

} // namespace game
