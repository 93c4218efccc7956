#pragma once
// The endless run's order of opponents. Bout after bout the player meets the
// roster's opponents 1 to 13 in turn, then starts over; the opponent whose
// number is the player's fighter index less 13 is stepped over, so fighter 14
// never meets opponent 1 and fighter 20 never meets opponent 7.
namespace engine { class Engine; }

class EndlessMode {
public:
    static constexpr int kFirstOpponent = 1;
    static constexpr int kLastOpponent = 13;

    // The opponent of a run's first bout for the player's fighter index.
    static int firstOpponent(int currentPlayer);
    // The opponent after `current`. A step that would leave the opponents
    // (past 13, or from a value that is no opponent at all) starts over at the
    // first one, so the run never faces anyone but an opponent.
    static int nextOpponent(int current, int currentPlayer);

    // After a won bout: the next opponent becomes the run's current one
    // (GameConstants.enemyIndexUpdate), the fight bridge's enemyIndex and the
    // framework's player 2.
    static void advanceOpponent(engine::Engine& engine);
};
