#include "app/Cheats.h"

#include <cstdint>
#include <string>

#include "fight/PinUpDialogListener.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/Framework.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "cheat takes ko 1|2, gauge full 1|2, autoplay on [DIFFICULTY]|off, select fighters, video finished, or seed N";

// A seed for the game's random source: a whole number of up to 18 digits.
std::optional<std::uint64_t> seedNumber(const std::string& word) {
    if (word.empty() || word.size() > 18 || word.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoull(word);
}

std::optional<int> playerNumber(const std::string& word) {
    if (word == "1") return 1;
    if (word == "2") return 2;
    return std::nullopt;
}

// A knock-out lands only where a real hit could: in the fight itself, with
// the clock running.
std::optional<std::string> whyNotFighting(engine::Engine& engine, const fighting::BattleController& battle) {
    const auto& bout = battle.bout();
    if (bout.gameOver()) return std::string("the game is over");
    if (engine.service<fighting::Framework>().isPaused()) return std::string("the bout is paused");
    if (engine.time().timeScale() <= 0.0f) return std::string("the bout is frozen");
    if (bout.phase() == fighting::Bout::Phase::Intro) return std::string("the round's intro is on");
    if (bout.phase() != fighting::Bout::Phase::Fight) return std::string("the round is over");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkCheat(const std::vector<std::string>& w) {
    if (w.size() == 2 && w[0] == "ko") {
        if (!playerNumber(w[1])) return "cheat ko takes player 1 or 2, not \"" + w[1] + "\"";
        return std::nullopt;
    }
    if (w.size() == 3 && w[0] == "gauge" && w[1] == "full") {
        if (!playerNumber(w[2])) return "cheat gauge full takes player 1 or 2, not \"" + w[2] + "\"";
        return std::nullopt;
    }
    if (w.size() == 2 && w[0] == "select" && w[1] == "fighters") return std::nullopt;
    if (w.size() == 2 && w[0] == "video" && w[1] == "finished") return std::nullopt;
    if (w.size() == 2 && w[0] == "seed") {
        if (!seedNumber(w[1])) return "cheat seed takes a whole number, not \"" + w[1] + "\"";
        return std::nullopt;
    }
    if (w.size() == 2 && w[0] == "autoplay" && w[1] == "off") return std::nullopt;
    if ((w.size() == 2 || w.size() == 3) && w[0] == "autoplay" && w[1] == "on") {
        if (w.size() == 3 && !fighting::parseDifficulty(w[2]))
            return "cheat autoplay on takes VeryEasy, Easy, Normal, Hard, VeryHard or Impossible, not \"" + w[2] + "\"";
        return std::nullopt;
    }
    return std::string(kUsage);
}

std::optional<std::string> runCheat(engine::Engine& engine, const std::vector<std::string>& w) {
    auto& fw = engine.service<fighting::Framework>();
    if (w[0] == "autoplay") {
        // Works outside a battle too: the next one starts with it.
        const bool on = w[1] == "on";
        if (on && w.size() == 3) fw.config.autoplayDifficulty = *fighting::parseDifficulty(w[2]);
        fw.setCPU(1, on);
        engine.log().info(std::string("Cheat: the computer ") + (on ? "plays" : "no longer plays") + " player 1" +
                          (on ? std::string(" (") + fighting::difficultyName(fw.config.autoplayDifficulty) + ")" : ""));
        return std::nullopt;
    }
    if (w[0] == "seed") {
        // Whatever the run's seed, what is drawn from here on follows this one.
        engine.random().reseed(*seedNumber(w[1]));
        engine.log().info("Cheat: the random source starts over from seed " + w[1]);
        return std::nullopt;
    }
    if (w[0] == "video") {
        // The rewarded video asked for has been watched to the end: a waiting
        // stand-up is paid; the other rewards are the ad controller's own.
        engine.log().info("Cheat: the rewarded video has been watched to the end");
        PinUpDialogListener::standUpAfterVideo();
        return std::nullopt;
    }
    auto* battle = fw.battle();
    if (!battle) return "cheat " + w[0] + " needs a battle, and none is on";
    if (w[0] == "select") {
        // The developers' way to the selection grid: the bout goes, both choose again.
        engine.log().info("Cheat: both players choose again on the character selection screen");
        fw.goToCharacterSelection();
        return std::nullopt;
    }
    if (w[0] == "ko") {
        if (auto why = whyNotFighting(engine, *battle)) return "cheat ko acts only while the fighters fight; " + *why;
        battle->knockOut(*playerNumber(w[1]));
    }
    else battle->fillGauge(*playerNumber(w[2]));
    return std::nullopt;
}

}  // namespace app
