#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Scrollbar;
}

namespace game {

/// The level lab's stand-in for the gameplay set-up: plays one level of one mode with the lab's car, as the
/// gameplay scene does (the level object and the mode's scenery shown, the Mega Ramps base moved to the
/// level's height, the water hidden where the set-up hides it), and puts the car back the way the gameplay
/// controller's Reset does. The level to play is `mode` and `level`, set in the scene or by a test before
/// Play; Play also runs on the lab's first frame.
class LevelLab : public engine::Component {
public:
    int mode = 0;  ///< 0 Mega Ramps, 1 Impossible Tracks, 2 Deadly Tracks
    int level = 0; ///< 0-based level of the mode; 15 is the Impossible Tracks bonus level
    std::vector<engine::Ref<engine::GameObject>> levels, levels2, levels3;
    engine::Ref<engine::GameObject> MegarmpGO, imposibleGO, DeadlyGo, bbase, wateredd;
    engine::Ref<engine::GameObject> baloonset, dummy, dummypnt4reset;
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::Scrollbar> gearsl;
    engine::Ref<engine::GameObject> topcam;   ///< a camera that looks down on the whole course
    engine::Ref<engine::GameObject> drivecam; ///< the chase camera, shown again when a level is played

    /// Shows level `level` of mode `mode` (hiding any other) and puts the car on the start pad.
    void Play();
    /// Puts the car 0.7 m below the respawn point `dummy`, held for 0.2 s before it falls free.
    void Reset();
    /// Switches to the view from above the course, or back to the chase camera.
    void TopView();
    void ChaseView();

    static void reflect(engine::TypeBuilder<LevelLab>& t);

protected:
    void onStart() override;

private:
    engine::GameObject* chosenLevel() const;
    void placeBase();
    void restorePieces(engine::GameObject& played);
    void placeCar(const engine::Vec3& position, const engine::Quat& rotation, bool hold);

    float m_carDrag = 0; ///< 1/s, the car body's drag as the scene gave it: parking in the bay raises it
};

} // namespace game
