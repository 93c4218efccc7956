#pragma once
// The live battle: the component on the "Game" object. It owns the bout and
// its two fighters ("Player1", "Player2"), steps the bout every physics step
// with the human's controls or the computer's, and routes the bout's round
// and game ends through the framework's hooks.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/fighting/Bout.h"
#include "platform/fighting/ComputerOpponent.h"

namespace touch { class TouchController; }

namespace fighting {

class ControlsScript;
class Framework;

class BattleController : public engine::Component {
    IR_COMPONENT(BattleController)
public:
    static constexpr const char* kGameObjectName = "Game";
    static constexpr float kFloorY = -1.6f;  // the arena's floor in the world

    void awake() override;
    void fixedUpdate() override;
    void update() override;
    void onDestroy() override;

    Bout& bout() { return *bout_; }
    const Bout& bout() const { return *bout_; }
    ControlsScript* controls(int player) const;  // 1 or 2

    // The framework's own round end, for game handlers that keep parts of it.
    // A game's own round end is made of the same pieces: lock the inputs and
    // movements (Framework), end both moves and mark both fighters'
    // projectiles (ControlsScript), count the round for the winner
    // (ControlsScript::addWonRound), reportRoundEnd, then a new round or the
    // game's end after their delays. Players are 1 and 2.
    void defaultRoundEnd(int loser);
    void reportRoundEnd(int winner, int loser);
    void startNewRoundAfterDelay();
    void endGameAfterDelay(int winner);
    // Hides or shows the objects "Player1" and "Player2" (the bout goes on).
    void setFightersVisible(bool visible);
    // The framework's own game end: fade out, then the after-battle screen
    // (or the main-menu action in the multi-enemy mode).
    void defaultGameEnd(int winner, int loser);

    // Developer cheats.
    void knockOut(int player);  // a hit takes all of the player's life
    void fillGauge(int player);

    // The controls a human gives player 1 this step: touch zones, keys, pad.
    FighterInput humanInput();

private:
    Framework& framework() const;
    void buildFighters();
    void wireBout();
    FighterInput inputFor(int player);
    void syncFighters();
    // The framework's own sounds of the bout, when its sound switch is on.
    void playSound(const std::string& path, float volume = 1.0f);  // none for ""

    std::unique_ptr<Bout> bout_;
    std::array<engine::Ref<ControlsScript>, 2> controls_;
    std::array<std::optional<ComputerOpponent>, 2> computers_;
    std::uint64_t seed_ = 1;
    engine::Ref<touch::TouchController> touch_;  // the bout's on-screen controls, once found
};

}  // namespace fighting
