/*
 * Pits two computer difficulties against each other for a number of bouts and prints the outcome
 * as an aligned table, with one line of JSON after it on request. Both difficulty names are parsed
 * before a bout is run, so a bad name leaves just an error line and the usage exit code.
 */
#include "app/SimRun.h"

#include <chrono>
#include <iomanip>

#include <nlohmann/json.hpp>

#include "platform/fighting/Simulation.h"

namespace app {

int runSim(const SimRequest& request, std::ostream& out) {
    const auto level1 = fighting::parseDifficulty(request.p1Difficulty);
    const auto level2 = fighting::parseDifficulty(request.p2Difficulty);
    // With two unknown names the message quotes player 1's, since player 2's is picked only when
    // the first one parsed.
    if (!level1 || !level2) {
        out << "sim: unknown difficulty '" << (level1 ? request.p2Difficulty : request.p1Difficulty)
            << "' (VeryEasy, Easy, Normal, Hard, VeryHard or Impossible)\n";
        return kUsageExitCode;
    }
    const auto p1 = *level1, p2 = *level2;
    // The steady clock cannot step back, so the elapsed time is never negative.
    const auto begin = std::chrono::steady_clock::now();
    const fighting::SimTotals t = fighting::simulateBouts(p1, p2, request.bouts, request.seed);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    const int decided = t.p1Wins + t.p2Wins;
    // Draws are left out of the shares: 6 wins, 3 wins and 1 draw give 66.7 and 33.3. Without a
    // decided bout the share is 0, which avoids dividing by zero.
    auto share = [decided](int wins) { return decided ? 100.0 * wins / decided : 0.0; };
    out << std::left << std::setw(22) << "player 1" << fighting::difficultyName(p1) << "\n"
        << std::setw(22) << "player 2" << fighting::difficultyName(p2) << "\n"
        << std::setw(22) << "bouts" << t.bouts << "\n"
        << std::setw(22) << "player 1 wins" << t.p1Wins << std::fixed << std::setprecision(1) << "  ("
        << share(t.p1Wins) << " % of decided)\n"
        << std::setw(22) << "player 2 wins" << t.p2Wins << "  (" << share(t.p2Wins) << " % of decided)\n"
        << std::setw(22) << "draws" << t.draws << "\n"
        << std::setw(22) << "rounds" << t.rounds << "\n"
        << std::setw(22) << "simulated seconds" << t.simSeconds << "\n"
        << std::setw(22) << "wall seconds" << std::setprecision(3) << wall << "\n"
        << std::setw(22) << "sim s per wall s" << std::setprecision(0) << (wall > 0 ? t.simSeconds / wall : 0.0)
        << "\n";
    if (request.json) {
        // ordered_json keeps the keys in the order written here, where plain json would sort them.
        const nlohmann::ordered_json j = {{"bouts", t.bouts}, {"p1_wins", t.p1Wins}, {"p2_wins", t.p2Wins},
                                  {"draws", t.draws}, {"rounds", t.rounds}, {"sim_seconds", t.simSeconds},
                                  {"wall_seconds", wall}};
        out << j.dump() << std::endl;
    }
    return 0;
}

}  // namespace app
