#pragma once
namespace engine {
class TypeRegistry;
}

namespace vehiclekit {
/// Registers the vehicle package's components.
void registerVehicleTypes(engine::TypeRegistry& types);
} // namespace vehiclekit
