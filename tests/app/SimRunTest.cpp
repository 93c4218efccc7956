// `ironring sim`: a readable table, and with --json one JSON object on the
// last line with the totals in a fixed order.
#include "app/SimRun.h"
#include "support/TextFiles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using testsupport::lastLine;

// Runs app::runSim in-process with a filled SimRequest and a string stream, then judges the exit
// code and the captured text. The cases cover a run with the JSON line, a run with the table
// alone, and a difficulty name that is turned down.
TEST(SimRun, TheJsonLineComesLastWithTheTotalsInOrder) {
    app::SimRequest request;
    request.p1Difficulty = "Hard";
    request.p2Difficulty = "easy";
    request.bouts = 3;
    request.json = true;
    std::ostringstream out;
    EXPECT_EQ(app::runSim(request, out), 0);
    // The ordered variant keeps keys as they were written; plain nlohmann::json sorts them by
    // name, which would hide a change of order.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(lastLine(out.str()));
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"bouts", "p1_wins", "p2_wins", "draws", "rounds", "sim_seconds",
                                              "wall_seconds"}));
    EXPECT_EQ(j["bouts"], 3);
    // Each bout must land in exactly one of the three tallies, so 3 bouts may split 2 + 1 + 0 but
    // never sum to 2 or 4.
    EXPECT_EQ(j["p1_wins"].get<int>() + j["p2_wins"].get<int>() + j["draws"].get<int>(), 3);
    EXPECT_GT(j["sim_seconds"].get<double>(), 0.0);
    EXPECT_GE(j["wall_seconds"].get<double>(), 0.0);
    EXPECT_NE(out.str().find("player 1 wins"), std::string::npos) << "the table comes first";
}

TEST(SimRun, WithoutJsonOnlyTheTable) {
    app::SimRequest request;
    request.bouts = 1;
    std::ostringstream out;
    EXPECT_EQ(app::runSim(request, out), 0);
    EXPECT_EQ(out.str().find('{'), std::string::npos);
}

TEST(SimRun, AnUnknownDifficultyIsRefusedNotACrash) {
    app::SimRequest request;
    request.p1Difficulty = "Brutal";
    std::ostringstream out;
    EXPECT_EQ(app::runSim(request, out), app::kUsageExitCode);
    EXPECT_NE(out.str().find("Brutal"), std::string::npos);
}

}  // namespace
