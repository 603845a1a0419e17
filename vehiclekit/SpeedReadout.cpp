/*
 * Finds the car to read, turns its speed and gear into text and shows them. onUpdate fills m_speed
 * and m_gear and writes them to the scene's labels; onOverlay draws the same strings when the
 * scene gives neither label. readCar may return null, which reads as speed 0 and gear 0.
 */
#include "vehiclekit/SpeedReadout.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "vehiclekit/VehicleCamera.h"
#include "vehiclekit/VehicleController.h"

namespace vehiclekit {

namespace {
constexpr float kMostKmh = 9999; ///< a body flung off by a broken level reads this, not an overflow
} // namespace

void SpeedReadout::reflect(engine::TypeBuilder<SpeedReadout>& t) {
    t.inherit<engine::OverlayPainter>();
    t.field("car", &SpeedReadout::car);
    t.field("chaseCamera", &SpeedReadout::chaseCamera);
    t.field("speedText", &SpeedReadout::speedText);
    t.field("gearText", &SpeedReadout::gearText);
}

std::string SpeedReadout::speedLabel(float kmh) {
    if (!(kmh > 0)) return "0"; // also no number
    // The cap comes before the cast because converting a float too large for int is undefined.
    return std::to_string(static_cast<int>(std::floor(std::min(kmh, kMostKmh))));
}

std::string SpeedReadout::gearLabel(int gear) { return gear < 0 ? "R" : gear == 0 ? "N" : std::to_string(gear); }

const VehicleController* SpeedReadout::readCar() const {
    if (const VehicleController* own = car.get()) return own;
    const VehicleCamera* camera = chaseCamera.get();
    // Searched only when chaseCamera is empty: a set camera that follows nothing gives no car,
    // even if another camera follows one.
    if (!camera) camera = world().findObjectOfType<VehicleCamera>(false);
    return camera ? camera->followTarget.get() : nullptr;
}

void SpeedReadout::onUpdate() {
    const VehicleController* read = readCar();
    m_speed = speedLabel(read ? read->currentSpeed : 0);
    m_gear = gearLabel(read ? read->gear : 0);
    if (engine::Text* text = speedText.get(); text && text->text != m_speed) text->setText(m_speed);
    if (engine::Text* text = gearText.get(); text && text->text != m_gear) text->setText(m_gear);
}

void SpeedReadout::onOverlay(engine::Overlay& overlay) {
    if (speedText || gearText) return; // the scene's own labels show it
    const int w = overlay.width(), h = overlay.height();
    engine::OverlayLabel speed;
    // At 1280×720 the speed box is 256×72 at (512, 504) with font size 60; the gear box starts
    // right below it at y = 576 with size 30.
    speed.rect = {w * 2 / 5, h * 70 / 100, w / 5, h / 10};
    speed.alignment = engine::TextAnchor::LowerCenter;
    speed.fontSize = std::max(12, h / 12);
    speed.text = m_speed + " km/h";
    engine::OverlayLabel gear = speed;
    gear.rect.y += speed.rect.height;
    gear.alignment = engine::TextAnchor::UpperCenter;
    gear.fontSize = std::max(11, h / 24);
    gear.text = "gear " + m_gear;
    overlay.label(std::move(speed));
    overlay.label(std::move(gear));
}

} // namespace vehiclekit
