/*
 * Gathers the layers' own registration functions behind two calls, one for component types and one
 * for controls, so a new layer is hooked in here.
 */
#include "app/TypeRegistration.h"

#include "engine/EngineTypes.h"
#include "engine/input/Controls.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "physics/PhysicsTypes.h"
#include "sdk/SdkTypes.h"
#include "vehiclekit/VehicleTypes.h"

void registerAllTypes(engine::TypeRegistry& types) {
    // Lower layers first: a script's reflection table may name the types below it.
    engine::registerEngineTypes(types);
    physics::registerPhysicsTypes(types);
    vehiclekit::registerVehicleTypes(types);
    sdk::registerSdkTypes(types);
    game::registerGameTypes(types);
}

void declareAllControls(engine::Controls& controls) {
    // Both layers declare into the caller's object, the driving controls before the game's own.
    vehiclekit::declareDriveControls(controls);
    game::declareGameControls(controls);
}
