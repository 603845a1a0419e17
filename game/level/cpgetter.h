#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// A checkpoint's trigger: when the player car passes it, the respawn marker (the object tagged "spwan",
/// also named "checkpoint pos") takes the car's pose, raised by the drop of VelPlayUI::Reset so that a reset
/// puts the car back where it passed; the saved-point caption and sound show for 0.2 s of
/// real time, the next checkpoint is revealed and this one is hidden. HUD references are fixed scene paths.
class cpgetter : public engine::Component {
public:
    engine::Ref<engine::GameObject> NExtcp;         ///< the next checkpoint, revealed when this one is passed
    engine::Ref<engine::GameObject> thiscp;         ///< this checkpoint, hidden 0.2 s after it is passed
    engine::Ref<engine::GameObject> pointsavedtext; ///< "point saved" caption
    engine::Ref<engine::GameObject> cpsound;        ///< plays the checkpoint sound while active

    static void reflect(engine::TypeBuilder<cpgetter>& t);

protected:
    void onTriggerEnter(const engine::Contact& c) override;

private:
    engine::Routine closethis();
    engine::RoutineId m_closing = 0;
};

} // namespace game
