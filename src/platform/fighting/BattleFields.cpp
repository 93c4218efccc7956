// The live battle and the framework's choices as named fields for the
// automation driver and the developers' overlay: "Battle.round",
// "Battle.player1.life", "Framework.player1Character" …
#include <cmath>

#include "platform/engine/Inspector.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"

namespace fighting {

namespace {

// There is no default case, so a compiler's switch warning can point at a phase added later; the
// last return covers values outside the enum.
const char* phaseName(Bout::Phase p) {
    switch (p) {
        case Bout::Phase::Intro: return "Intro";
        case Bout::Phase::Fight: return "Fight";
        case Bout::Phase::RoundOver: return "RoundOver";
        case Bout::Phase::Between: return "Between";
        case Bout::Phase::GameOver: return "GameOver";
    }
    return "?";
}

}  // namespace

// Hands the inspector getters rather than values, so a read gives the state of that moment. The
// getters hold this, so the Framework has to outlive their use.
void Framework::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    // The inner lambda copies get because it is used after this call has returned. It looks the
    // battle up again on a read, so the names stay registered between battles and answer "none"
    // then.
    auto battleField = [&](const std::string& name, std::function<engine::InspectedValue(const Bout&)> get) {
        in.add("Battle." + name, [this, get] {
            auto* b = battle();
            return b ? get(b->bout()) : Inspector::of("none");
        });
    };
    in.add("Battle", [this] { return Inspector::of(battle() ? "live" : "none"); });
    // The framework's two choices, by character name, and its mode.
    for (int p = 1; p <= 2; ++p)
        in.add("Framework.player" + std::to_string(p) + "Character", [this, p] {
            // p is copied into the getter, since the loop variable is gone by the time it runs.
            auto c = player(p);
            return Inspector::of(c ? c->characterName : std::string("none"));
        });
    in.add("Framework.gameMode", [this] { return Inspector::enumValue(gameModeName(gameMode()), static_cast<int>(gameMode())); });
    in.add("Framework.currentRound", [this] { return Inspector::of(currentRound()); });
    // The computer opponent's level, as the next battle will use it.
    in.add("Framework.difficulty", [this] {
        return Inspector::enumValue(difficultyName(config.difficulty), static_cast<int>(config.difficulty));
    });
    battleField("round", [](const Bout& b) { return Inspector::of(b.round()); });
    battleField("phase", [](const Bout& b) { return Inspector::enumValue(phaseName(b.phase()), static_cast<int>(b.phase())); });
    // Rounded up like the timer on the screen: 0.2 seconds left reads 1, and 0 means the time is
    // really out.
    battleField("timeLeft", [](const Bout& b) { return Inspector::of(static_cast<int>(std::ceil(b.timeLeft()))); });
    // The bout counts players from 0 and these fields from 1, so a stored winner of -1 reads 0.
    battleField("winner", [](const Bout& b) { return Inspector::of(b.winner() + 1); });
    for (int p = 0; p < 2; ++p) {
        const std::string prefix = "player" + std::to_string(p + 1) + ".";
        // The fraction is cut off, so a fighter with 0.6 life left reads 0 while still in the
        // fight.
        battleField(prefix + "life", [p](const Bout& b) { return Inspector::of(static_cast<int>(b.fighter(p).life)); });
        battleField(prefix + "gauge", [p](const Bout& b) { return Inspector::of(static_cast<int>(b.fighter(p).gauge)); });
        battleField(prefix + "x", [p](const Bout& b) { return Inspector::of(b.fighter(p).x); });
        battleField(prefix + "action", [p](const Bout& b) {
            return Inspector::enumValue(actionName(b.fighter(p).action), static_cast<int>(b.fighter(p).action));
        });
        battleField(prefix + "wonRounds", [p](const Bout& b) { return Inspector::of(b.fighter(p).wonRounds); });
        battleField(prefix + "hitsTaken", [p](const Bout& b) { return Inspector::of(b.fighter(p).hitsTaken); });
    }
}

}  // namespace fighting
