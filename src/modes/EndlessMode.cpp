/*
 * Works out the endless run's next opponent and passes it on. The choice is plain arithmetic on
 * the current opponent and the player's fighter index; advanceOpponent feeds it from the shared
 * game state and writes the result back there, so each call moves the run on by one step.
 */
#include "modes/EndlessMode.h"

#include "fight/BrawlixBridgeScript.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/Framework.h"
#include "state/GameConstants.h"

namespace {

// The opponent that shares its number with the player's fighter.
int steppedOver(int currentPlayer) { return currentPlayer - 13; }

bool isOpponent(int i) { return i >= EndlessMode::kFirstOpponent && i <= EndlessMode::kLastOpponent; }

}  // namespace

int EndlessMode::firstOpponent(int currentPlayer) {
    return steppedOver(currentPlayer) == kFirstOpponent ? kFirstOpponent + 1 : kFirstOpponent;
}

int EndlessMode::nextOpponent(int current, int currentPlayer) {
    if (current >= kLastOpponent || current < 0) return firstOpponent(currentPlayer);
    int next = current + 1;
    // Fighter 20 after opponent 6: next is 7, which equals 20 - 13, so 8 is returned.
    if (next == steppedOver(currentPlayer)) ++next;
    // Fighter 26 steps over 13, which would leave the opponents after 12.
    return isOpponent(next) ? next : firstOpponent(currentPlayer);
}

void EndlessMode::advanceOpponent(engine::Engine& engine) {
    const int next = nextOpponent(GameConstants::enemyIndexUpdate, GameConstants::getCurrentPlayer());
    GameConstants::enemyIndexUpdate = next;
    if (auto* bridge = BrawlixBridgeScript::instance()) bridge->enemyIndex = next;
    auto& fw = engine.service<fighting::Framework>();
    const auto& characters = fw.config.characters;
    // A roster too short for this number leaves the framework's player 2 as it was.
    if (next < static_cast<int>(characters.size())) fw.setPlayer(2, characters[static_cast<std::size_t>(next)]);
    engine.log().info("Endless run: next opponent " + std::to_string(next));
}
