/*
 * Plays the whole career with each strategy and reports the win rates as a text table, a summary
 * of the reference curve and, on request, a PNG chart and a line of JSON. All bouts are played
 * first; every output then reads the same results, indexed by strategy in kStrategies order and by
 * level minus one. Results go to `out` and problems to `err`.
 */
#include "app/BalanceRun.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BalancePlot.h"
#include "app/CareerBalance.h"

namespace app {

// Returns 0 on success and 1 when the chart cannot be written, whether the early test or the final
// save finds it. The early test opens the file for writing, which creates it or empties an
// existing one before any bout is played.
int runBalance(const BalanceRequest& request, std::ostream& out, std::ostream& err) {
    // A chart that cannot be saved is said before the bouts, not after them.
    if (request.plot && !std::ofstream(*request.plot, std::ios::binary)) {
        err << "balance: cannot write " << request.plot->string() << "\n";
        return 1;
    }
    std::vector<std::vector<LevelResult>> results;
    // Every strategy gets the same seed and bout count, so the columns differ by strategy and not
    // by the seeds used.
    for (Strategy s : kStrategies) results.push_back(measureCareer(s, request.bouts, request.seed));

    out << "Career balance: " << request.bouts << " bouts per level and strategy, seed " << request.seed << "\n\n";
    out << std::left << std::setw(7) << "level" << std::setw(12) << "difficulty" << std::right << std::setw(8)
        << "health" << std::setw(7) << "power" << std::setw(10) << "opponent";
    for (Strategy s : kStrategies) out << std::setw(14) << strategyName(s);
    out << "\n";
    // These settings stay on the stream, so they also shape the summary below; health and power
    // are cast to int to print without a decimal.
    out << std::fixed << std::setprecision(1);
    for (int level = 1; level <= kCareerLevels; ++level) {
        const CareerLevel c = careerLevel(level);
        out << std::left << std::setw(7) << level << std::setw(12) << fighting::difficultyName(c.difficulty)
            << std::right << std::setw(8) << static_cast<int>(c.player.maxLife) << std::setw(7)
            << static_cast<int>(c.player.maxGauge) << std::setw(10) << static_cast<int>(c.opponent.maxLife);
        // Twelve characters plus " %" fill the 14 that the heading gives each strategy.
        for (const auto& r : results) out << std::setw(12) << r[static_cast<std::size_t>(level - 1)].winRate() << " %";
        out << "\n";
    }
    // How smooth the reference curve is: its largest step between neighbours.
    double step = 0.0;
    int stepAt = 1;
    // Takes the first entry of kStrategies as the reference; reordering that list would change
    // which curve is summarised.
    const auto& reference = results.front();
    for (std::size_t i = 1; i < reference.size(); ++i) {
        const double d = std::abs(reference[i].winRate() - reference[i - 1].winRate());
        // Strictly greater, so the earliest of equal steps is kept: rates of 60, 55 and 50 report
        // 5 points, levels 1 to 2. A flat curve reports 0 with the same levels.
        if (d > step) {
            step = d;
            stepAt = reference[i - 1].level;
        }
    }
    out << "\nreference: " << reference.front().winRate() << " % at level 1, " << reference.back().winRate()
        << " % at level " << kCareerLevels << ", largest step " << step << " points (levels " << stepAt << " to "
        << stepAt + 1 << ")\n";

    if (request.plot) {
        Plot plot;
        plot.title = "Player wins per career level (" + std::to_string(request.bouts) + " bouts a level, seed " +
                     std::to_string(request.seed) + ")";
        for (std::size_t i = 0; i < results.size(); ++i) {
            PlotLine line{strategyName(kStrategies[i]), {}};
            for (const LevelResult& r : results[i]) line.percent.push_back(r.winRate());
            plot.lines.push_back(line);
        }
        for (int level = 1; level <= kCareerLevels; ++level) {
            const auto d = fighting::difficultyName(careerDifficulty(level));
            // Neighbouring levels of equal difficulty grow one band; a change of name opens the
            // next. A difficulty that came back later would get a band of its own.
            if (plot.bands.empty() || plot.bands.back().name != d) plot.bands.push_back({level, level, d});
            else plot.bands.back().last = level;
        }
        std::string error;
        const bool saved = savePlot(plot, request.plot->string(), error);
        // Printed even when the save succeeded, since a chart drawn without its labels also leaves
        // a message.
        if (!error.empty()) err << "balance: " << error << "\n";
        if (!saved) return 1;
        out << "chart: " << request.plot->string() << "\n";
    }

    // Comes last, after a failed chart has already returned, so a run that ends with 1 prints no
    // JSON.
    if (request.json) {
        // The ordered variant keeps keys in the order they are added, where the default one would
        // sort them.
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        for (int level = 1; level <= kCareerLevels; ++level) {
            const CareerLevel c = careerLevel(level);
            nlohmann::ordered_json entry = {{"level", level},
                                            {"difficulty", fighting::difficultyName(c.difficulty)},
                                            {"player_health", c.player.maxLife},
                                            {"player_power", c.player.maxGauge},
                                            {"opponent_life", c.opponent.maxLife}};
            nlohmann::ordered_json rates;
            for (std::size_t i = 0; i < results.size(); ++i)
                rates[strategyName(kStrategies[i])] = results[i][static_cast<std::size_t>(level - 1)].winRate();
            entry["win_rate"] = rates;
            levels.push_back(entry);
        }
        const nlohmann::ordered_json j = {{"bouts", request.bouts}, {"seed", request.seed}, {"levels", levels}};
        out << j.dump() << std::endl;
    }
    return 0;
}

}  // namespace app
