/*
 * Fills a car's stat display from its CarDesign each time the component is enabled. The bars take
 * their fill from statBars, while the figures and labels come straight from the design's fields.
 * Any widget may be left unset and is then skipped.
 */
#include "game/gameplay/CarStats.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cars/CarDesign.h"

namespace game {

namespace {

void fillBar(const engine::Ref<engine::Image>& bar, float fill) {
    if (bar) bar->setFillAmount(fill);
}

void showFigure(const engine::Ref<engine::Text>& text, const char* format, float figure) {
    if (!text) return;
    char line[32];
    // Output is cut at 31 characters plus the terminator, so a huge figure is shortened instead of
    // overrunning the buffer.
    std::snprintf(line, sizeof line, format, static_cast<double>(figure));
    text->setText(line);
}

std::string capitals(std::string word) {
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the unsigned cast first.
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

} // namespace

void CarStats::reflect(engine::TypeBuilder<CarStats>& t) {
    t.field("car", &CarStats::car);
    t.field("topSpeedBar", &CarStats::topSpeedBar);
    t.field("accelerationBar", &CarStats::accelerationBar);
    t.field("gripBar", &CarStats::gripBar);
    t.field("topSpeedText", &CarStats::topSpeedText);
    t.field("accelerationText", &CarStats::accelerationText);
    t.field("gripText", &CarStats::gripText);
    t.field("nameText", &CarStats::nameText);
    t.field("specialtyText", &CarStats::specialtyText);
}

void CarStats::onEnable() {
    // Read afresh on each enabling; a design changed while the display is up shows only after the
    // next one.
    const CarDesign* design = car.get();
    if (!design) return; // nothing to describe: the display keeps what the scene shows
    const CarDesign::StatBars bars = design->statBars();
    fillBar(topSpeedBar, bars.topSpeed);
    fillBar(accelerationBar, bars.acceleration);
    fillBar(gripBar, bars.grip);
    showFigure(topSpeedText, "%.0f km/h", design->statTopSpeed);
    showFigure(accelerationText, "%.1f s", design->statAcceleration);
    showFigure(gripText, "%.2f g", design->statGrip);
    if (nameText) nameText->setText(capitals(design->style));
    // Writing an empty text for "none" clears whatever specialty the label showed before.
    if (specialtyText) specialtyText->setText(design->specialty == "none" ? "" : capitals(design->specialty));
}

} // namespace game
