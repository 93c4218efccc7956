#include "menus/ModeSelection.h"

#include "platform/engine/GameObject.h"
#include "state/GameConstants.h"

void ModeSelection::awake() {
    if (GameConstants::mode != GameConstants::GameMode::QUICK_MATCH) return;  // MAP leaves the panels as they are
    if (quickMode) quickMode->setActive(true);
    if (tournamentMode) tournamentMode->setActive(false);
    if (worldCupMode) worldCupMode->setActive(false);
}
