// The drive's outcome: the one notion of running, completed or failed that every ending consults.
#include "engine/World.h"
#include "engine/core/Log.h"
#include "game/gameplay/VelPlayUI.h"
#include "game/level/DaxFailScript.h"

namespace game {

void VelPlayUI::startDrive() {
    m_outcome = DriveOutcome::Running;
    m_coinsTallied = false;
    // The revive latch outlives a scene on purpose within a level only: a new level can fail again.
    DaxFailScript::failbool = false;
}

bool VelPlayUI::completeDrive() {
    if (m_outcome != DriveOutcome::Running) {
        world().log().debug(std::string("the drive has already ") + outcomeName(m_outcome) + "; no completion");
        return false;
    }
    m_outcome = DriveOutcome::Completed;
    return true;
}

bool VelPlayUI::failDrive() {
    if (m_outcome != DriveOutcome::Running) {
        world().log().debug(std::string("the drive has already ") + outcomeName(m_outcome) + "; no level fail");
        return false;
    }
    m_outcome = DriveOutcome::Failed;
    return true;
}

} // namespace game
