#pragma once
// The game's rules at the end of a round and of a game, plugged into the
// fighting framework's hooks while the game runs its own bouts (a developer's
// plain --bout keeps the framework's defaults):
//
// Round end, once both fighters are on the ground: inputs locked, both moves
// ended, every projectile marked, the winner's round counted and announced.
// Then, in the endless mode, a beaten opponent makes way for the next one
// (20 coins, one more victory, the short warm-up, a new bout 5 s later with
// the life the player has left) and a beaten player ends the run. In the
// other modes the game goes on to the next round, after the break dialog,
// until someone has won more than half the rounds; a decided game against the player first opens the
// lost dialog (stand up or give up), one the player won ends with the
// winner's outro after the end-game delay.
//
// Game end: the bridge records the winner's category and both names (empty
// after a draw), then the framework fades out to the after-battle screen (the
// main menu in the endless mode).
#include "platform/engine/Component.h"

namespace fighting { class BattleController; class ControlsScript; }

class MatchEnd : public engine::Component {
    IR_COMPONENT(MatchEnd)
public:
    static constexpr float kNextEnemyDelay = 5.0f;
    static constexpr int kEndlessWinCoins = 20;
    static constexpr int kFirstOpponent = 1;
    static constexpr int kLastOpponent = 13;

    void awake() override;
    void onDestroy() override;

    void roundEnd(fighting::BattleController& battle, int loser);
    void gameEnd(fighting::BattleController& battle, int winner, int loser);
    void characterStart(fighting::ControlsScript& fighter);

    // The endless mode's opponent after `current` for the player's fighter
    // index: 1 to 13, never the one that looks like the player's fighter.
    static int nextEndlessOpponent(int current, int playerFighter);

private:
    void endlessRoundEnd(fighting::BattleController& battle, int winner);
    void advanceEndlessOpponent();
    void startNextEndlessBout();
};
