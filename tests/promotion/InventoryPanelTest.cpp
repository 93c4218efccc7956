// The ad inventory's overlay panel does what `ironring inventory` does: the
// same conversions when it loads, the same file when it saves.
#include "promotion/InventoryPanel.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../platform/engine/ScratchFolder.h"
#include "../platform/render/BareImGui.h"
#include "platform/engine/Engine.h"
#include "platform/render/DeveloperPanels.h"
#include "state/GameSettings.h"
#include "support/TextFiles.h"

namespace {

using testsupport::readAll;

class InventoryPanelTest : public ::testing::Test {
protected:
    InventoryPanelTest() : engine_(engine::EngineOptions::inMemory()) {
        std::filesystem::create_directories(packaged_ / "ads");
        // Bad thresholds, a long more-games value and a comma inside a value.
        std::ofstream(packaged_ / "ads" / "androidJson.json")
            << R"({"gameovercount":"-3","mainmenucount":"abc","pausemenucount":"04","onMoreGames":"27",)"
            << R"("appLink":"com.example.Game","Extras_key":"one, two","crossPromoArray":["a","b","c","d","e","f"]})";
        engine_.service<GameSettings>().packagedDataDir = packaged_.path();
    }

    enginetest::ScratchFolder packaged_;
    engine::Engine engine_;
};

TEST_F(InventoryPanelTest, LoadsWithTheToolsConversions) {
    InventoryPanel panel(engine_);
    ASSERT_TRUE(panel.load()) << panel.status;
    struct Case {
        const char* field;
        const char* shown;
    };
    for (const Case& c : {Case{"gameovercount", "0"}, Case{"mainmenucount", "0"}, Case{"pausemenucount", "4"},
                          Case{"onplayingcount", "1"}, Case{"onMoreGames", "2"}, Case{"appLink", "com.example.Game"},
                          Case{"TimetoDelayAdinSeconds", "10"}}) {
        ASSERT_NE(panel.inventory.field(c.field), nullptr) << c.field;
        EXPECT_EQ(*panel.inventory.field(c.field), c.shown) << c.field;
    }
    EXPECT_EQ(panel.inventory.fields.crossPromoArray.size(), 6u);
    EXPECT_EQ(panel.inventory.androidPath, packaged_ / "ads" / "androidJsonTest.json")
        << "saves beside the packaged file, as the command does";
}

// An edit saved from the panel writes byte for byte what the command writes
// for the same edit, and the command reads it back.
TEST_F(InventoryPanelTest, SavesTheSameFileAsTheCommand) {
    InventoryPanel panel(engine_);
    ASSERT_TRUE(panel.load());
    *panel.inventory.field("onGameover") = "1+2,21";
    panel.inventory.fields.crossPromoVideoAd.push_back("extra");
    panel.inventory.androidPath = packaged_ / "from-panel.json";
    ASSERT_TRUE(panel.save()) << panel.status;
    bool logged = false;
    for (const auto& line : engine_.log().lines()) logged = logged || line.text.find("JSON Saved:") != std::string::npos;
    EXPECT_TRUE(logged);

    // The command, on the same packaged file, with the same edit.
    const auto fromCommand = packaged_ / "from-command.json";
    const auto extra = panel.inventory.fields.crossPromoVideoAd;
    ASSERT_EQ(extra.size(), 4u);
    std::string command = std::string(IRONRING_GAME_BINARY) + " inventory save --json '" +
                          (packaged_ / "ads" / "androidJson.json").string() + "' --out '" + fromCommand.string() +
                          "' --set 'onGameover=1+2,21' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string panelText = readAll(packaged_ / "from-panel.json");
    const std::string commandText = readAll(fromCommand);
    // The command cannot grow an array; take that one difference out.
    std::string expected = commandText;
    const std::string tail = "\"videoFile.mp4\"]";
    ASSERT_NE(expected.find(tail), std::string::npos);
    expected.replace(expected.find(tail), tail.size(), "\"videoFile.mp4\",\n\n\"extra\"]");
    EXPECT_EQ(panelText, expected);
    EXPECT_NE(panelText.find("\"1+2,\n\n21\""), std::string::npos) << "a comma in a value splits like the others";
}

TEST_F(InventoryPanelTest, AMissingPackagedFileIsSaidInThePanel) {
    engine_.service<GameSettings>().packagedDataDir = packaged_ / "nowhere";
    InventoryPanel panel(engine_);
    EXPECT_FALSE(panel.load());
    EXPECT_NE(panel.status.find("could not be read"), std::string::npos) << panel.status;
}

// Registered with the engine's panels, closed until picked; drawing it (every
// field and both arrays) loads the packaged file once.
TEST_F(InventoryPanelTest, DrawsAsARegisteredPanel) {
    addInventoryPanel(engine_);
    auto& panels = engine_.service<render::DeveloperPanels>();
    auto* entry = panels.find(InventoryPanel::kName);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->open);
    entry->open = true;
    render::test::BareImGui imgui;
    for (int i = 0; i < 3; ++i) imgui.frame([&] { panels.draw(); });
    ImGuiWindow* window = ImGui::FindWindowByName(InventoryPanel::kName);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->WasActive);
    for (const auto& line : engine_.log().lines())
        EXPECT_EQ(line.text.find("Ad inventory:"), std::string::npos) << "no error while loading: " << line.text;
}

}  // namespace
