#pragma once
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

/// A motion-blur effect on a camera's object: while the component is enabled, the view that the Camera on
/// the same object draws keeps a trace of the frames before it. A model only: the renderer reads it, and a
/// headless run ignores it. Scenes usually add it disabled and let a script switch it on for a while.
class MotionBlur : public Component {
public:
    /// Share of the previous frame kept in each drawn frame, 0 (no trace) to 0.95 (a long smear).
    float blurAmount = 0.6f;

    static void reflect(TypeBuilder<MotionBlur>& t);
};

} // namespace engine
