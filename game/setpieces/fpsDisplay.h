#pragma once
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Overlay.h"

namespace game {

/// A frame-rate label in the top left corner of the screen, on the immediate-mode overlay: the smoothed
/// frame time in ms and the frames per second it makes ("16.7 ms (60 fps)"). It smooths the scaled frame
/// time, so in slow motion it reads shorter frames and at time scale 0 it falls towards 0.
class fpsDisplay : public engine::OverlayPainter {
public:
    float deltaTime = 0; ///< s, the smoothed frame time

    static void reflect(engine::TypeBuilder<fpsDisplay>& t);

protected:
    void onUpdate() override;
    void onOverlay(engine::Overlay& overlay) override;

private:
    std::string text() const;
};

} // namespace game
