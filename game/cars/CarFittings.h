#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Camera;
class Image;
class Slider;
class Text;
} // namespace engine

namespace game {

/// What every car of a scene shares, written once on the object above the cars: the references their
/// player_Car, rotationset, Pplayer and water-driving components need (the health bar, the two cameras, the
/// parking images, the coin sound, the level-failed panel, caption and blast, the speedometer's figure, the
/// guidance arrow, the chase camera's object and the drive controls), the engine's sound, and the top speed
/// each level of Mega Ramps and Impossible Tracks is built for. Each CarDesign below it takes these when the
/// scene loads; a car's own per-level speeds are these times its pace (CarDesign::levelPace).
class CarFittings : public engine::Component {
public:
    // For player_Car.
    engine::Ref<engine::Slider> carhealth;
    engine::Ref<engine::Camera> anicam;
    engine::Ref<engine::Camera> orgcam;
    engine::Ref<engine::Image> parkingimage1;
    engine::Ref<engine::Image> parkingimage2;
    // For rotationset.
    engine::Ref<engine::AudioSource> coin; ///< the coin pickup sound
    // For Pplayer, the spike trap's rule.
    engine::Ref<engine::GameObject> FailPanel;
    engine::Ref<engine::GameObject> FailText;
    engine::Ref<engine::GameObject> drivepanel;
    /// The spike trap's blast; none: each car shows its own fire.
    engine::Ref<engine::GameObject> blastobj;
    // For speed, the HUD's speedometer.
    engine::Ref<engine::Text> speedlabel;
    // For waterstunts and waterstunts1.
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> drivecam;
    engine::Ref<engine::GameObject> drivecanvas;
    /// The clip of each car's engine, looped on the car's root, its pitch following the engine; none when
    /// empty (a showroom of silent cars). With it each car also squeals its tyres and thumps on impacts.
    std::string engineSound;

    /// km/h per Mega Ramps level (15), rising with the levels.
    inline static const std::vector<int> kMegaRampsSpeeds{100, 105, 110, 115, 120, 125, 130, 135,
                                                          140, 145, 150, 155, 160, 165, 170};
    /// km/h per Impossible Tracks level (16, the bonus level last): narrow tracks ask for less.
    inline static const std::vector<int> kImpossibleTracksSpeeds{90,  94,  98,  102, 106, 110, 114, 118,
                                                                 122, 126, 130, 134, 138, 142, 146, 130};
    std::vector<int> speed = kMegaRampsSpeeds;
    std::vector<int> speed1 = kImpossibleTracksSpeeds;

    std::vector<engine::FieldProblem> validate() const;
    static void reflect(engine::TypeBuilder<CarFittings>& t);
};

} // namespace game
