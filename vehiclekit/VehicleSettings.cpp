/*
 * Turns a handling preset into scales and help rates, overriding only those PresetTuning defaults
 * that the preset changes.
 */
#include "vehiclekit/VehicleSettings.h"

namespace vehiclekit {

PresetTuning presetTuning(BehaviourPreset preset) {
    PresetTuning t;
    switch (preset) {
    case BehaviourPreset::Simulator:
        t.antiRollScale = 0.4f;
        t.downforceScale = 0.3f;
        break;
    case BehaviourPreset::Balanced:
        t.gripScale = 1.1f;
        t.rollInfluenceScale = 0.5f;
        t.antiRollScale = 0.7f;
        t.downforceScale = 0.6f;
        t.airSpinDamping = 0.5f;
        t.steerHelper = 0.05f;
        break;
    case BehaviourPreset::SemiArcade:
    default:
        // Numbers outside the enum land here too: -1 reads as Simulator, while 7 goes on to the
        // SemiArcade values.
        if (static_cast<int>(preset) < 0) return presetTuning(BehaviourPreset::Simulator);
        t.gripScale = 1.25f;
        t.rollInfluenceScale = 0.2f;
        t.airSpinDamping = 1.5f;
        t.airLeveling = 2.0f;
        t.steerHelper = 0.12f;
        break;
    }
    return t;
}

} // namespace vehiclekit
