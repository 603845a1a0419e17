#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Overlay.h"

namespace engine {
class Text;
}

namespace vehiclekit {

class VehicleCamera;
class VehicleController;

/// A speed and gear readout of the car being driven, for any scene's HUD: the speed in whole km/h (rounded
/// down, so 59.9 reads 59) and the gear as R, N, or the forward gear's number. Every frame it reads `car`,
/// else the car the chase camera follows (`chaseCamera`, else the scene's first VehicleCamera, active or
/// not); with no car to read it shows 0 and N.
///
/// It writes the scene's own labels, `speedText` and `gearText`, where the scene gives them (either may stay
/// empty). With neither it draws the readout itself on the overlay, "123 km/h" over "gear 3" at the bottom
/// centre of the screen, so that a scene without a HUD of its own still shows one.
class SpeedReadout : public engine::OverlayPainter {
public:
    engine::Ref<VehicleController> car;     ///< the car read; none: the chase camera's
    engine::Ref<VehicleCamera> chaseCamera; ///< whose followed car is read; none: the scene's first
    engine::Ref<engine::Text> speedText;    ///< gets the speed, in whole km/h
    engine::Ref<engine::Text> gearText;     ///< gets the gear: R, N, 1, 2, ...

    /// The speed as the readout writes it: whole km/h, rounded down; 0 for a speed that is no number.
    static std::string speedLabel(float kmh);
    /// "R" for reverse (below 0), "N" for neutral (0), else the gear's number.
    static std::string gearLabel(int gear);

    static void reflect(engine::TypeBuilder<SpeedReadout>& t);

protected:
    void onUpdate() override;
    void onOverlay(engine::Overlay& overlay) override;

private:
    const VehicleController* readCar() const;
    std::string m_speed = "0", m_gear = "N";
};

} // namespace vehiclekit
