/*
 * Registers the shared references, engine clip and per-level speeds under the names scenes use,
 * and checks that a named clip exists.
 */
#include "game/cars/CarFittings.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

void CarFittings::reflect(engine::TypeBuilder<CarFittings>& t) {
    // The car scripts link references by these strings through linkLike(), so renaming one here
    // means changing it there too.
    t.field("carhealth", &CarFittings::carhealth);
    t.field("anicam", &CarFittings::anicam);
    t.field("orgcam", &CarFittings::orgcam);
    t.field("parkingimage1", &CarFittings::parkingimage1);
    t.field("parkingimage2", &CarFittings::parkingimage2);
    t.field("coin", &CarFittings::coin);
    t.field("FailPanel", &CarFittings::FailPanel);
    t.field("FailText", &CarFittings::FailText);
    t.field("drivepanel", &CarFittings::drivepanel);
    t.field("blastobj", &CarFittings::blastobj);
    t.field("speedlabel", &CarFittings::speedlabel);
    t.field("arrow", &CarFittings::arrow);
    t.field("drivecam", &CarFittings::drivecam);
    t.field("drivecanvas", &CarFittings::drivecanvas);
    t.field("engineSound", &CarFittings::engineSound);
    // The limits apply before a car's pace: a level speed of 500 becomes 575 for a car at pace
    // 1.15.
    t.field("speed", &CarFittings::speed).length(15).range(1, 500);
    t.field("speed1", &CarFittings::speed1).length(16).range(1, 500);
    t.validate(&CarFittings::validate);
}

std::vector<engine::FieldProblem> CarFittings::validate() const {
    // An empty name passes, as it means cars without engine sound.
    if (engineSound.empty() || engine::isAudioClip(engineSound)) return {};
    return {{"engineSound", engine::unknownClip(engineSound)}};
}

} // namespace game
