#pragma once
// A fighter in the battle: the object named "Player1" or "Player2" under
// "Game". It owns the fighter's copy of its character record (life and gauge
// are mirrored into it every step), shows the bout's state on the model, and
// offers the operations the game calls on a fighter.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/fighting/Bout.h"
#include "platform/fighting/CharacterInfo.h"

namespace fighting {

class BattleController;

class ControlsScript : public engine::Component {
    IR_COMPONENT(ControlsScript)
public:
    int player = 1;                            // 1 or 2
    std::shared_ptr<CharacterInfo> character;  // this battle's copy of the record
    engine::Ref<engine::GameObject> model;

    float currentLifePoints() const;
    float currentGaugePoints() const;
    float maxLifePoints() const;
    float maxGaugePoints() const;
    void setLifePoints(float life);
    void setGaugePoints(float gauge);
    bool isDead() const;
    SubState subState() const;
    const Fighter* fighter() const;
    ControlsScript* opponent() const;

    // Back on its feet mid-round with `life`: ends the move, clears the alert,
    // cancels pending timed calls, resets the round data and unlocks the bout.
    void standUp(float life);
    // Accepts the defeat: the opponent wins the round and, after the
    // end-game delay, the game.
    void giveUp();
    // Ends the game now with the opponent as the winner and stops the camera.
    void endGame();
    void resetRoundData();
    // Ends the current move and with it a combo's gauge drain.
    void endMove();
    void markProjectilesForRemoval();
    int wonRounds() const;
    void addWonRound();  // won rounds + 1
    void playOutro();    // the winner's celebration; the other fighter stands beaten

    // Called by the battle controller after every step and frame.
    void syncRecord();
    void syncModel(float floorY);

private:
    BattleController* battle() const;
    int index() const { return player - 1; }
    std::string animationState() const;

    std::string shownState_;
    int shownFrame_ = 0;
};

}  // namespace fighting
