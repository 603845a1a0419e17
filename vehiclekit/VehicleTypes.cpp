#include "vehiclekit/VehicleTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "vehiclekit/GearButton.h"
#include "vehiclekit/PedalControl.h"
#include "vehiclekit/VehicleCamera.h"
#include "vehiclekit/VehicleController.h"
#include "vehiclekit/VehicleWheel.h"

namespace vehiclekit {

void registerVehicleTypes(engine::TypeRegistry& types) {
    // The controller before the types whose fields refer to it.
    types.add<VehicleWheel>("VehicleWheel");
    types.add<VehicleController>("VehicleController");
    types.add<VehicleCamera>("VehicleCamera");
    types.add<GearButton>("GearButton");
    types.add<PedalControl>("PedalControl");
}

} // namespace vehiclekit
