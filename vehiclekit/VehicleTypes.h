#pragma once
namespace engine {
class Controls;
class TypeRegistry;
} // namespace engine

namespace vehiclekit {
/// Registers the vehicle package's components.
void registerVehicleTypes(engine::TypeRegistry& types);
/// Declares the driver's named controls, which DriveInput reads.
void declareDriveControls(engine::Controls& controls);
} // namespace vehiclekit
