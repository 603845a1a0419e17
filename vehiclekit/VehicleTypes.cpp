#include "vehiclekit/VehicleTypes.h"

#include "engine/reflect/TypeRegistry.h"

namespace vehiclekit {
void registerVehicleTypes(engine::TypeRegistry&) {}
}
