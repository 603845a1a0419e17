#pragma once

namespace game {

/// How the current drive has ended, held by the gameplay controller (VelPlayUI::outcome()).
///
/// Every script that ends a drive consults it through `VelPlayUI.inst`: the completion (the finish trigger,
/// the parking rule and the bonus countdown all go through DaxParkingbarScrip::completecond) claims
/// Completed, and every path to the level-failed panel (an expired revive countdown, the fourth fall, giving
/// up or a revive the player cannot pay, a spike trap) claims Failed. Only a running drive can be claimed,
/// so the first outcome wins: a failed level cannot complete later, a completed one opens no revive offer
/// or fail panel, and each outcome's analytics event goes out once. A scene load starts a new drive.
enum class DriveOutcome { Running, Completed, Failed };

/// The outcome's name for log lines.
inline const char* outcomeName(DriveOutcome o) {
    switch (o) {
    case DriveOutcome::Running: return "running";
    case DriveOutcome::Completed: return "completed";
    case DriveOutcome::Failed: return "failed";
    }
    return "?";
}

} // namespace game
