/*
 * Checks a scene's car description and turns it into a car on the component's own object.
 * reflect() registers the fields and the expansion hook. On expansion problems() runs first, and a
 * single complaint stops the build. Otherwise one CarFrame, worked out from the design and its
 * style, goes to each build step, and the BuiltCar from the wheels step goes on to the scripts.
 */
#include "game/cars/CarDesign.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneExpansion.h"
#include "game/cars/CarBuild.h"
#include "game/cars/CarFittings.h"

namespace game {

void CarDesign::reflect(engine::TypeBuilder<CarDesign>& t) {
    t.field("style", &CarDesign::style);
    t.field("size", &CarDesign::size);
    t.field("wheelSize", &CarDesign::wheelSize).range(0.3, 2.0);
    t.field("wheelWidth", &CarDesign::wheelWidth).range(0.1, 0.8);
    t.field("paint", &CarDesign::paint);
    t.field("trim", &CarDesign::trim);
    t.field("accent", &CarDesign::accent);
    t.field("extras", &CarDesign::extras);
    t.field("mass", &CarDesign::mass).range(100, 20000);
    t.field("topSpeed", &CarDesign::topSpeed).range(20, 450);
    t.field("engineTorque", &CarDesign::engineTorque).range(10, 5000);
    t.field("grip", &CarDesign::grip).range(0.2, 5);
    t.field("drive", &CarDesign::drive);
    t.field("specialty", &CarDesign::specialty);
    t.field("waterSpeed", &CarDesign::waterSpeed).range(0, 200);
    t.field("statTopSpeed", &CarDesign::statTopSpeed).min(0);
    t.field("statAcceleration", &CarDesign::statAcceleration).min(0);
    t.field("statGrip", &CarDesign::statGrip).min(0);
    t.expand(&CarDesign::expand);
}

CarDesign::StatBars CarDesign::statBars() const {
    // Falling scales work too, since both differences then turn negative: 7.65 s on the 13 to 2.3
    // scale gives -5.35 / -10.7 = 0.5.
    auto fill = [](float value, float empty, float full) {
        return std::clamp((value - empty) / (full - empty), 0.05f, 1.0f);
    };
    return {fill(statTopSpeed, 100, 310), fill(statAcceleration, 13, 2.3f), fill(statGrip, 1.8f, 4)};
}

// Stays at 1 up to 150 km/h, gives 1.05 at 200 and stops rising at 300.
float CarDesign::levelPace() const { return std::clamp(1 + (topSpeed - 150) / 1000, 1.0f, 1.15f); }

std::vector<engine::FieldProblem> CarDesign::problems() const {
    std::vector<engine::FieldProblem> out;
    const cars::CarStyle* found = cars::findCarStyle(style);
    if (!found) out.push_back({"style", "unknown body style \"" + style + "\" (one of " + cars::carStyleNames() + ")"});
    // Negating the accepted ranges, rather than testing for values outside them, also rejects NaN,
    // which fails every one of these comparisons.
    if (!(size.x >= 0.8f && size.x <= 3.2f && size.y >= 0.7f && size.y <= 4.5f && size.z >= 2 && size.z <= 10))
        out.push_back({"size", "expects width 0.8..3.2, height 0.7..4.5 and length 2..10 (m)"});
    else if (found) {
        const cars::CarFrame f = cars::carFrame(*this, *found);
        // The axles must lie at least a tyre diameter plus 0.1 m apart: 0.76 m for 0.66 m wheels.
        if (f.frontAxle - f.rearAxle < wheelSize + 0.1f)
            out.push_back({"wheelSize", "wheels this big touch each other on a body this short"});
        else if (f.underside + 0.3f > size.y)
            out.push_back({"wheelSize", "wheels this big leave no room for the body under its height"});
    }
    if (drive != "front" && drive != "rear" && drive != "all")
        out.push_back({"drive", "expects \"front\", \"rear\" or \"all\", got \"" + drive + "\""});
    if (specialty != "none" && specialty != "amphibious" && specialty != "grip" && specialty != "drift")
        out.push_back(
            {"specialty", "expects \"none\", \"amphibious\", \"grip\" or \"drift\", got \"" + specialty + "\""});
    for (const std::string& extra : extras)
        if (!cars::isCarExtra(extra))
            out.push_back({"extras", "unknown extra \"" + extra + "\" (one of " + cars::carExtraNames() + ")"});
    return out;
}

void CarDesign::expand(engine::SceneExpansion& x) {
    const std::vector<engine::FieldProblem> found = problems();
    for (const engine::FieldProblem& p : found) x.problem(p.field, p.message);
    if (!found.empty()) return;
    // Not null here, because an unknown style is among the problems that return above.
    const cars::CarStyle& bodyStyle = *cars::findCarStyle(style);
    const cars::CarFrame frame = cars::carFrame(*this, bodyStyle);
    const CarFittings* shared = nullptr;
    // Starts at the parent, so fittings on the car's own object don't count. If no ancestor has
    // any, the pointer stays null and the scripts take the default speeds.
    for (engine::GameObject* up = x.object().parent(); up && !shared; up = up->parent())
        shared = up->getComponent<CarFittings>();
    x.object().setTag("Player");
    cars::buildBodyAndChassis(x, *this, bodyStyle, frame);
    cars::BuiltCar car = cars::buildWheels(x, *this, bodyStyle, frame);
    cars::buildSensors(x, frame);
    // Comes last because it reads the wheels gathered in car and looks up the root's
    // VehicleController and "Body" child.
    cars::fitCarScripts(x, *this, frame, shared, car);
}

} // namespace game
