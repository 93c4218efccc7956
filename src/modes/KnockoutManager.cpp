#include "modes/KnockoutManager.h"

#include "fight/BrawlixBridgeScript.h"
#include "modes/SuddenDeathTournamentScript.h"
#include "platform/engine/Engine.h"
#include "state/GameConstants.h"

void KnockoutManager::start() {
    auto* bridge = BrawlixBridgeScript::instance();
    const bool won = bridge && bridge->winnerName == GameConstants::getPlayerName();
    if (!won) {
        engine::setActive(nextLevelBtn, false);
        return;
    }
    // Beating the top rung ends the run: there is no next rival to go to.
    const bool topRung = bridge->enemyIndex == SuddenDeathTournamentScript::kLadderHeight;
    engine::setActive(nextLevelBtn, !topRung);
    engine::setActive(quitBtn, topRung);
}

void KnockoutManager::playNextLevelBtnClicked() {
    auto* bridge = BrawlixBridgeScript::instance();
    if (!bridge) return;
    bridge->enemyIndex = BrawlixGameConstants::getKnockoutMatchNumber();
    bridge->GoToKnockoutModeScreen();
    // The ladder opens beneath; the dialog must not stay over it.
    world().destroy(gameObject().root());
}

void KnockoutManager::quitBtnClicked() {
    if (auto* bridge = BrawlixBridgeScript::instance()) bridge->mainMenuCalled();
    world().destroy(gameObject().root());
}

// The dialog offers no restart; a bout is repeated from the match-end screen.
void KnockoutManager::restartBtnClicked() {}
