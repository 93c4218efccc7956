/*
 * Decides what follows a finished round or game, through three handlers that awake plugs into the
 * framework. roundEnd settles the round and then takes one of four ways: the endless mode's own
 * path, another round, the lost dialog, or the outro and the end of the game. In the endless mode
 * a win picks the next opponent, shows the warm-up and starts a new bout after a delay. The
 * player's remaining life crosses to that bout in GameConstants, where characterStart picks it up.
 * gameEnd fills the bridge and hands over to the framework's default.
 */
#include "fight/MatchEnd.h"

#include "fight/BrawlixBridgeScript.h"
#include "fight/PinUpDialogListener.h"
#include "fight/RemoveBreakTimeVideoDialogListener.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "state/GameConstants.h"

namespace {

fighting::Framework& frameworkOf(engine::Engine& e) { return e.service<fighting::Framework>(); }

constexpr const char* kPlayerOne = "Player1";
constexpr int kPlayerOneFighterOffset = 13;  // fighter index − 13: the opponent with the same look

}  // namespace

void MatchEnd::awake() {
    auto& fw = frameworkOf(engine());
    fw.roundEndHandler = [this](fighting::BattleController& b, int loser) { roundEnd(b, loser); };
    fw.gameEndHandler = [this](fighting::BattleController& b, int winner, int loser) { gameEnd(b, winner, loser); };
    fw.characterStartHandler = [this](fighting::ControlsScript& c) { characterStart(c); };
}

// The handlers capture this component, so they must not stay in the framework after it is gone.
void MatchEnd::onDestroy() {
    auto& fw = frameworkOf(engine());
    fw.roundEndHandler = nullptr;
    fw.gameEndHandler = nullptr;
    fw.characterStartHandler = nullptr;
}

void MatchEnd::roundEnd(fighting::BattleController& battle, int loser) {
    auto& bout = battle.bout();
    // The loser's number counts from 1 and the bout's fighters from 0: loser 2 gives l = 1 and w =
    // 0. Calls that want a player number again use w + 1.
    const int l = loser - 1, w = 1 - l;
    bout.lockInputs(true);
    bout.endMove(0);
    bout.endMove(1);
    bout.removeProjectiles(0);
    bout.removeProjectiles(1);
    ++bout.fighter(w).wonRounds;
    if (bout.events.roundEnds) bout.events.roundEnds(w, l);

    auto& fw = frameworkOf(engine());
    if (fw.gameMode() == fighting::GameMode::MultiEnemyMode) return endlessRoundEnd(battle, w + 1);

    // The division drops the remainder: with 3 rounds the limit is 1, so a fighter's first win
    // leads to another round and the second decides the game.
    if (bout.fighter(w).wonRounds <= fw.config.totalRounds / 2) {
        bout.schedule(fw.config.newRoundDelay, [&bout] { bout.startNewRound(); });
        // The break between the rounds; the next one waits until it is closed.
        engine().log().info("Match end: round " + std::to_string(bout.round()) + " is over; the break dialog opens");
        world().instantiate(RemoveBreakTimeVideoDialogListener::kTemplate);
        return;
    }
    // Nothing is scheduled on this path. The bout goes on only through the dialog's answer, which
    // makes the fighter stand up or give up.
    auto* beaten = battle.controls(loser);
    if (beaten && beaten->gameObject().name() == kPlayerOne) {
        // Not over yet: the player may stand up once more.
        engine().log().info("Match end: " + beaten->character->characterName + " is beaten; the lost dialog asks");
        world().instantiate(PinUpDialogListener::kTemplate);
        return;
    }
    bout.playOutro(w);
    bout.schedule(fw.config.endGameDelay, [&bout, w] { bout.endGame(w); });
}

void MatchEnd::endlessRoundEnd(fighting::BattleController& battle, int winner) {
    // A winner without controls is treated like a win for the opponent and ends the run.
    auto* victor = battle.controls(winner);
    if (!victor || victor->gameObject().name() != kPlayerOne) {
        world().instantiate("SubMenus/InfiniteEndMenu");
        return;
    }
    for (int p = 1; p <= 2; ++p)
        if (auto* c = battle.controls(p)) c->gameObject().setActive(false);
    // The next opponent must be chosen before the warm-up appears, because the warm-up reads the
    // bridge's enemyIndex to pick its name and model.
    advanceEndlessOpponent();
    GameConstants::updateCoins(GameConstants::getCoins() + kEndlessWinCoins);
    ++GameConstants::Totalwins;
    world().instantiate("SubMenus/MiniWarmUp");
    invoke("NextEnemy", kNextEnemyDelay, [this] { startNextEndlessBout(); });
}

int MatchEnd::nextEndlessOpponent(int current, int playerFighter) {
    // A new pass starts at 1, or at 2 when opponent 1 is the one to leave out.
    const int wrapped = playerFighter == GameConstants::kFirstFighterIndex ? kFirstOpponent + 1 : kFirstOpponent;
    if (current >= kLastOpponent) return wrapped;
    // For player's fighter 18 the opponent to skip is 18 − 13 = 5, so 4 is followed by 6. For
    // fighter 26 it is 13: after 12 the step gives 14, which is past the end, and the list starts
    // again.
    const int next = current + 1 == playerFighter - kPlayerOneFighterOffset ? current + 2 : current + 1;
    // Stepping over the last opponent leaves the list: start it again.
    return next > kLastOpponent ? wrapped : next;
}

void MatchEnd::advanceEndlessOpponent() {
    GameConstants::enemyIndexUpdate = nextEndlessOpponent(GameConstants::enemyIndexUpdate, GameConstants::getCurrentPlayer());
    if (auto* bridge = BrawlixBridgeScript::instance()) bridge->enemyIndex = GameConstants::enemyIndexUpdate;
    auto& fw = frameworkOf(engine());
    // A negative index turns into a huge one in this cast and fails the same bounds check. The
    // error path leaves player 2's character as it was.
    const auto index = static_cast<std::size_t>(GameConstants::enemyIndexUpdate);
    if (index < fw.config.characters.size()) fw.setPlayer(2, fw.config.characters[index]);
    else engine().log().error("Endless mode: no opponent at character index " + std::to_string(index));
}

void MatchEnd::startNextEndlessBout() {
    auto& fw = frameworkOf(engine());
    // With this flag down, characterStart gives the player the saved life in the next bout.
    GameConstants::PlayFirstTime = false;
    auto* me = fw.controls(1);
    // The life has to be read here, before the fighters are destroyed below.
    GameConstants::lifePointsUpdate = me ? me->currentLifePoints() : 0.0f;
    engine().log().info("Endless mode: the next bout starts with " + std::to_string(GameConstants::lifePointsUpdate) +
                        " life left (" + std::to_string(GameConstants::Totalwins) + " victories)");
    for (const char* name : {"Player1", "Player2", fighting::BattleController::kGameObjectName})
        if (auto* o = world().find(name)) world().destroy(o);
    // The fighters were hidden, so look for the battle's own object too.
    if (auto* b = fw.battle()) world().destroy(&b->gameObject());
    fw.startNewGame();
}

// Called for a starting fighter, but changes only player one, only in the endless mode and only
// once a bout of the run has been won.
void MatchEnd::characterStart(fighting::ControlsScript& fighter) {
    if (fighter.player != 1 || GameConstants::PlayFirstTime) return;
    if (frameworkOf(engine()).gameMode() != fighting::GameMode::MultiEnemyMode) return;
    fighter.setLifePoints(GameConstants::lifePointsUpdate);
}

void MatchEnd::gameEnd(fighting::BattleController& battle, int winner, int loser) {
    if (auto* bridge = BrawlixBridgeScript::instance()) {
        auto* w = battle.controls(winner);
        auto* l = battle.controls(loser);
        if (w && l && w->character && l->character) {
            bridge->onGameEnded(*w->character, *l->character);
        } else {  // a draw: nothing of the game before remains
            bridge->Category.clear();
            bridge->winnerName.clear();
            bridge->looserName.clear();
        }
    }
    // The default ending comes last, so the bridge already holds this game's result when the
    // framework moves on.
    battle.defaultGameEnd(winner, loser);
}
