#pragma once
#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class CarDesign;

/// The garage's figures for one car, on the car's stat display (an element of `VelPlayUI.speeds`): what the
/// proving ground measured of the car (its CarDesign's top speed, 0-100 km/h time and grip) as texts and as
/// bars filled on the scales every car shares (CarDesign::statBars), set each time the display is shown.
/// Its name lines show the car's body style and its specialty, if it has one.
class CarStats : public engine::Component {
public:
    engine::Ref<CarDesign> car; ///< the car described
    engine::Ref<engine::Image> topSpeedBar, accelerationBar, gripBar;
    engine::Ref<engine::Text> topSpeedText;     ///< "144 km/h"
    engine::Ref<engine::Text> accelerationText; ///< "11.1 s" from 0 to 100 km/h
    engine::Ref<engine::Text> gripText;         ///< "2.08 g"
    engine::Ref<engine::Text> nameText;         ///< the body style: "SEDAN"
    engine::Ref<engine::Text> specialtyText;    ///< "AMPHIBIOUS", "GRIP", "DRIFT", or empty

    static void reflect(engine::TypeBuilder<CarStats>& t);

protected:
    void onEnable() override;
};

} // namespace game
