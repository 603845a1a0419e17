#pragma once

namespace vehiclekit {

/// Handling presets, from the most realistic to the most forgiving.
enum class BehaviourPreset : int {
    Simulator = 0,  ///< the tyres and suspension as tuned, no help
    Balanced = 1,   ///< some stability help
    SemiArcade = 2, ///< the help a stunt game needs: anti-roll, air control, extra grip, a steering helper
};

/// Settings shared by every car in the process.
struct VehicleSettings {
    /// The handling preset of all cars; read by each car at every physics step, so a change acts at once.
    static inline BehaviourPreset behaviourPreset = BehaviourPreset::SemiArcade;
};

/// What a preset does to a car's own tuning.
struct PresetTuning {
    float gripScale = 1;          ///< × every wheel's grip
    float rollInfluenceScale = 1; ///< × every wheel's roll influence (lower: less body roll)
    float antiRollScale = 1;      ///< × the car's anti-roll bar stiffness
    float downforceScale = 1;     ///< × the car's downforce
    float airSpinDamping = 0;     ///< 1/s: how fast roll and pitch spin die out while no wheel touches
    float airLeveling = 0;        ///< 1/s²: turn rate per radian of roll that levels the car in the air
    float steerHelper = 0;        ///< 0..1: share of the sideways slide turned into heading each step
};

/// The tuning of a preset; a value outside the known presets reads as the nearest one.
PresetTuning presetTuning(BehaviourPreset preset);

} // namespace vehiclekit
