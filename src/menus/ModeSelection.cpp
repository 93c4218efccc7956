#include "menus/ModeSelection.h"

#include "platform/engine/GameObject.h"
#include "state/GameConstants.h"

void ModeSelection::awake() {
    if (GameConstants::mode != GameConstants::GameMode::QUICK_MATCH) return;  // MAP leaves the panels as they are
    engine::setActive(quickMode, true);
    engine::setActive(tournamentMode, false);
    engine::setActive(worldCupMode, false);
}
