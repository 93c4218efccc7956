/*
 * Binds the star store to the engine's preferences and points its shared player number at the
 * chosen fighter.
 */
#include "modes/CareerProgress.h"

#include "platform/engine/Engine.h"
#include "state/GameConstants.h"

levelmap::LevelProgress CareerProgress::store(engine::Engine& engine) {
    return levelmap::LevelProgress(engine.prefs(), kStarsKeyPattern);
}

void CareerProgress::followCurrentFighter() { levelmap::LevelProgress::playerNumber = GameConstants::getCurrentPlayer(); }
