#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace game {

/// Blinking police-style lights: from 0.5 s of real time after its first frame, red and blue take turns
/// every 0.5 s of real time, also while play is slowed or paused. With `changeer` false at the start, red
/// shows first.
class lightchager : public engine::Component {
public:
    engine::Ref<engine::GameObject> red, blue;
    bool changeer = false; ///< the current phase: set while red shows

    static void reflect(engine::TypeBuilder<lightchager>& t);

protected:
    void onStart() override;

private:
    engine::Routine lighter();
};

} // namespace game
