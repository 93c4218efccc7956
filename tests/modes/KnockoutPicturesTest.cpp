// Pictures of the knockout ladder, its result panels and the endless run's summary, drawn by
// the game's own templates offscreen and left under the build folder
// (build/<preset>/screenshots) for people to look at.
#include <filesystem>
#include <set>

#include "../platform/render/OffscreenFixture.h"
#include "content/Game.h"
#include "menus/MainMenuListener.h"
#include "modes/InfiniteEndDialog.h"
#include "modes/KnockoutManager.h"
#include "modes/KnockoutSummaryManager.h"
#include "modes/SuddenDeathTournamentScript.h"
#include "state/GameConstants.h"

namespace {

namespace fs = std::filesystem;

class KnockoutPictures : public render::test::OffscreenTest {
protected:
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_->step(1.0f / 60);
    }
    // Draws the screen, saves it and checks it is a busy picture, not a blank one.
    void shoot(const std::string& name) {
        const render::Texture& shot = frame();
        const fs::path out = fs::path(IRONRING_GAME_BINARY).parent_path() / "screenshots";
        fs::create_directories(out);
        EXPECT_TRUE(render::writePng(shot, (out / name).string())) << name;
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < shot.rgba.size(); i += 4 * 7)
            colours.insert((shot.rgba[i] >> 3) << 10 | (shot.rgba[i + 1] >> 3) << 5 | (shot.rgba[i + 2] >> 3));
        EXPECT_GT(colours.size(), 300u) << name << ": looks blank";
    }
};

TEST_F(KnockoutPictures, TheLadderAndTheEndlessSummary) {
    content::registerGame(*engine_);
    engine_->prefs().setString("tempPlayerName", "Rocco");
    ASSERT_TRUE(engine_->start());
    run(4.5f);
    ASSERT_NE(MainMenuListener::Share.get(), nullptr);
    BrawlixGameConstants::setKnockoutMatchNumber(3);
    MainMenuListener::Share->GoToCareerModeScreen();
    run(0.5f);
    ASSERT_NE(SuddenDeathTournamentScript::Share.get(), nullptr);
    shoot("knockout_ladder.png");
    // The result panels, each alone over the ladder.
    KnockoutSummaryManager::descriptionText = KnockoutSummaryManager::kKnockedOut;
    for (const char* path : {KnockoutSummaryManager::kTemplate, KnockoutManager::kTemplate}) {
        auto* panel = world().instantiate(path);
        ASSERT_NE(panel, nullptr) << path;
        run(0.1f);
        shoot(std::string(path == KnockoutManager::kTemplate ? "knockout_dialog" : "knockout_end_summary") + ".png");
        world().destroy(panel);
    }

    // The summary over an endless bout that has just been lost.
    SuddenDeathTournamentScript::Share->backButtonClicked();
    run(0.1f);
    MainMenuListener::Share->multiEnemiesButtonClicked();
    run(4.0f);
    GameConstants::Totalwins = 3;
    ASSERT_NE(world().instantiate(InfiniteEndDialog::kTemplate), nullptr);
    run(0.2f);
    shoot("endless_summary.png");
}

}  // namespace
