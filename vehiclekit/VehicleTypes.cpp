/*
 * Connects the package to the engine: one function registers its components by name, the other
 * declares the driver's named controls with their ranges.
 */
#include "vehiclekit/VehicleTypes.h"

#include "engine/input/Controls.h"
#include "engine/reflect/TypeRegistry.h"
#include "vehiclekit/GearButton.h"
#include "vehiclekit/PedalControl.h"
#include "vehiclekit/SpeedReadout.h"
#include "vehiclekit/VehicleCamera.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleReset.h"
#include "vehiclekit/VehicleSounds.h"
#include "vehiclekit/VehicleWheel.h"

namespace vehiclekit {

void registerVehicleTypes(engine::TypeRegistry& types) {
    // The controller before the types whose fields refer to it.
    types.add<VehicleWheel>("VehicleWheel");
    // Its fields are plain values, so it needs no other component type registered first.
    types.add<VehicleController>("VehicleController");
    types.add<VehicleCamera>("VehicleCamera");
    types.add<GearButton>("GearButton");
    types.add<PedalControl>("PedalControl");
    types.add<VehicleReset>("VehicleReset");
    types.add<VehicleSounds>("VehicleSounds");
    types.add<SpeedReadout>("SpeedReadout");
}

void declareDriveControls(engine::Controls& controls) {
    controls.declare("throttle", 0, 1, "accelerate, from none to full");
    // The controller multiplies brakeForce by its brake input, so 1 stands for the full force.
    controls.declare("brake", 0, 1, "brake, and reverse once stopped");
    // Matches the controller's smoothed steering, which also spans -1 to 1 and gives a positive
    // steerAngle to the right.
    controls.declare("steer", -1, 1, "steer, from full left to full right");
    controls.declareOnOff("handbrake", "pull the handbrake");
    controls.declareOnOff("reset", "put the car back on the road: presses the scene's Reset button");
}

} // namespace vehiclekit
