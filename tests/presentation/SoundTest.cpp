// The run's music controller and the bout's sound effect manager: who plays
// what, when, and how the sound switch holds them back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/Game.h"
#include "menus/MainMenuListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "state/GameSettings.h"
#include "platform/engine/World.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/Bout.h"
#include "platform/fighting/Framework.h"
#include "presentation/BackgroundMusicController.h"
#include "presentation/SoundEffectManager.h"
#include "platform/ui/Widgets.h"
#include "state/ControllerScript.h"

namespace {

using fighting::Bout;

// Each test gets a new in-memory engine with the game's content registered. The engine is not
// started here, so a test can still change preferences or the fight configuration before
// startMenus or startBout.
class Sound : public ::testing::Test {
protected:
    Sound() : engine_(engine::EngineOptions::inMemory(5)) {
        content::registerGame(engine_);
        engine_.prefs().setString("tempPlayerName", "Rocco");
    }
    // The step count is cut down to a whole number, so run(1.0f / 60) is one step and anything
    // shorter does nothing. The polling loops below rely on that single step.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine_.step(1.0f / 60);
    }
    // The ASSERT_ macros return from the function they stand in, which is why this helper and
    // startBout return void.
    void startMenus() {
        ASSERT_TRUE(engine_.start());
        run(5.0f);
        ASSERT_NE(engine_.world().findComponent<MainMenuListener>(), nullptr);
    }
    void startBout() {
        // The developer bout has to be stored before start(), which then leads to a battle and not
        // to the menus.
        engine_.service<GameSettings>().developerBout = DeveloperBout{14, 3, "Normal"};
        ASSERT_TRUE(engine_.start());
        run(5.0f);
        ASSERT_NE(fw().battle(), nullptr);
    }
    fighting::Framework& fw() { return engine_.service<fighting::Framework>(); }
    Bout& bout() { return fw().battle()->bout(); }
    // Returns at once if the phase already holds, so after a knock-out the bout must first be
    // stepped out of Fight before the next Fight can be awaited. It gives up after 900 steps, or
    // 15 s, or when the battle is gone, without failing; the checks that follow have to notice.
    void untilPhase(Bout::Phase phase) {
        for (int i = 0; i < 900 && fw().battle() && bout().phase() != phase; ++i) run(1.0f / 60);
    }
    audio::AudioSystem& audio() { return engine_.service<audio::AudioSystem>(); }
    bool playing(const std::string& clip) { return audio().isClipPlaying(clip); }
    // How many times `clip` was started from the object named `source` since the history was cleared.
    int plays(const std::string& clip, const std::string& source = "") {
        const auto& h = audio().history();
        return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const audio::PlayRecord& r) {
            return r.clip == clip && (source.empty() || r.source == source);
        }));
    }
    // A controller whose object is already marked destroyed does not count, even if the search
    // still returns it.
    int liveControllers() {
        int n = 0;
        for (auto* c : engine_.world().findComponents<BackgroundMusicController>())
            if (!c->gameObject().isDestroyed()) ++n;
        return n;
    }
    engine::Engine engine_;
};

// ---- the music controller -----------------------------------------------------

TEST_F(Sound, OneMusicControllerPlaysAcrossScenesAndASecondRemovesItself) {
    startMenus();
    auto* music = BackgroundMusicController::instance();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(playing("Music/Menu"));
    // The voice identifies this particular playback. Finding the same one later shows that the
    // theme was neither stopped nor started again.
    const auto voice = music->gameObject().getComponent<audio::AudioSource>()->voice();

    ControllerScript::LoadMainMenuScene();
    run(1.0f);
    ASSERT_EQ(engine_.scenes().activeName(), ControllerScript::kMenuScene);
    EXPECT_EQ(BackgroundMusicController::instance(), music);
    EXPECT_EQ(liveControllers(), 1);

    // A later scene brings its own: it goes, the first plays on, untouched.
    engine_.world().create("AnotherMusic").addComponent<BackgroundMusicController>();
    run(0.1f);
    EXPECT_EQ(BackgroundMusicController::instance(), music);
    EXPECT_EQ(liveControllers(), 1);
    EXPECT_EQ(engine_.world().find("AnotherMusic"), nullptr);
    EXPECT_EQ(music->gameObject().getComponent<audio::AudioSource>()->voice(), voice);
    EXPECT_TRUE(playing("Music/Menu"));
}

TEST_F(Sound, PlayDoesNotRestartTheThemeAndStopAlwaysStops) {
    startMenus();
    auto* music = BackgroundMusicController::instance();
    auto* source = music->gameObject().getComponent<audio::AudioSource>();
    const auto voice = source->voice();
    // The history is emptied while the theme is playing, so a count of 0 afterwards means that
    // play() started nothing new.
    audio().clearHistory();
    music->play();
    EXPECT_EQ(source->voice(), voice);
    EXPECT_EQ(plays("Music/Menu"), 0);

    // Switched off: play does nothing, but stop still stops what plays.
    engine_.prefs().setInt("soundEnabled", 0);
    // stop() must not look at the switch, or a theme that was playing when sound was switched off
    // could not be silenced.
    music->stop();
    EXPECT_FALSE(playing("Music/Menu"));
    music->play();
    run(0.1f);
    EXPECT_FALSE(playing("Music/Menu"));
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(plays("Music/Menu"), 0);

    engine_.prefs().setInt("soundEnabled", 1);
    music->play();
    EXPECT_TRUE(playing("Music/Menu"));
}

TEST_F(Sound, WithTheSwitchStoredOffTheMenusAreSilent) {
    // The switch is stored before the engine starts, so the controller meets it the first time it
    // would play.
    engine_.prefs().setInt("soundEnabled", 0);
    startMenus();
    EXPECT_FALSE(playing("Music/Menu"));
    EXPECT_EQ(audio().playingCount(), 0u);
    // The player's switch brings the theme back, and takes it away again.
    ControllerScript::toggleSoundOnOff(true);
    EXPECT_TRUE(playing("Music/Menu"));
    // Both directions take effect inside the call: no step is run between the toggle and the
    // check.
    ControllerScript::toggleSoundOnOff(false);
    EXPECT_FALSE(playing("Music/Menu"));
}

TEST_F(Sound, TheControllerKeepsTheMapAndProfileMenusLoaded) {
    startMenus();
    auto* music = BackgroundMusicController::instance();
    ASSERT_TRUE(music->MapMenus);
    ASSERT_TRUE(music->PlayerProfileMenu);
    EXPECT_EQ(music->MapMenus->path, "Menus/MapMenu");
    EXPECT_EQ(music->PlayerProfileMenu->path, "Menus/PlayerProfileMenu");
}

// ---- the bout's sound effects ------------------------------------------------

TEST_F(Sound, ABoutSwapsTheThemeForTheCrowdAndRingsTheBellItself) {
    startBout();
    auto* manager = SoundEffectManager::mInstance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(playing("Music/Menu"));
    EXPECT_TRUE(playing("Sounds/Crowd"));
    // The first round's bell came from the manager, and only from it.
    const auto& h = audio().history();
    // The history has not been cleared since the engine was made, so this counts bells from any
    // object, setup included. Together with the next count, one in all and one from the manager,
    // it rules out a second ringer.
    const int bells = static_cast<int>(std::count_if(h.begin(), h.end(), [](const audio::PlayRecord& r) { return r.clip == "Sounds/Bell"; }));
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(plays("Sounds/Bell", "SoundEffectManager"), 1);
}

TEST_F(Sound, WhichClipPlaysOnWhichEventOfTheBout) {
    // This has to be set before the bout starts, so that its rounds are built with the short time.
    fw().config.roundTime = 5.0f;  // short rounds, for the one that runs out of time
    startBout();
    untilPhase(Bout::Phase::Fight);
    const float maxLife = bout().fighter(0).stats.maxLife;

    // Hanging on by a thread: the heart; back in health: quiet again.
    audio().clearHistory();
    // The heartbeat has to play at 20 % of full life and be silent at 90 %; where between the two
    // it switches is not fixed here.
    bout().setLife(0, 0.2f * maxLife);
    run(0.1f);
    EXPECT_TRUE(playing("Sounds/Heartbeat"));
    bout().setLife(0, 0.9f * maxLife);
    run(0.1f);
    EXPECT_FALSE(playing("Sounds/Heartbeat"));

    // A knock-out: the crowd cheers and the first cry of the two is heard.
    fw().battle()->knockOut(2);
    run(0.5f);
    EXPECT_EQ(plays("Sounds/Cheer", "CrowdCheering"), 1);
    EXPECT_EQ(plays("Sounds/CryKO", "SoundEffectManager"), 1);
    // With two cries in the list pickDeathClip can give only index 0, so the second clip is never
    // heard.
    EXPECT_EQ(plays("Sounds/CryHurt"), 0);
    EXPECT_EQ(plays("Sounds/CryKO", "Game"), 0) << "the battle's own cry is switched off";

    // The next round opens on the bell.
    audio().clearHistory();
    untilPhase(Bout::Phase::Fight);
    EXPECT_EQ(plays("Sounds/Bell", "SoundEffectManager"), 1);

    // A round that runs out of time closes on the bell too.
    audio().clearHistory();
    // The limit of 900 steps is 15 s, ample for a round of 5 s.
    for (int i = 0; i < 900 && bout().phase() == Bout::Phase::Fight; ++i) run(1.0f / 60);
    // This shows that the clock ended the round. No life ran out, which is also why no cry is
    // expected below.
    EXPECT_LE(bout().timeLeft(), 0.0f);
    EXPECT_EQ(plays("Sounds/Bell", "SoundEffectManager"), 1);
    EXPECT_EQ(plays("Sounds/CryKO"), 0);
}

// The bell stands out of the crowd: the crowd and its cheering dip under
// it and come back; over the cheering after a knock-out the bell waits for
// the dip to take hold.
TEST_F(Sound, TheCrowdAndTheCheeringDuckUnderTheBell) {
    startBout();
    untilPhase(Bout::Phase::Fight);
    auto* m = SoundEffectManager::mInstance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->crowdSoundBG && m->crowdCheeringVictory);
    run(SoundEffectManager::kBellDuckHold + SoundEffectManager::kBellDuckRelease + 0.5f);  // the first bell's dip is over
    // These volumes are the reference for the rest of the test, so they are read only once the
    // gain is back at 1.
    const float crowd = m->crowdSoundBG->volume, cheering = m->crowdCheeringVictory->volume;
    EXPECT_FLOAT_EQ(m->crowdGain(), 1.0f);

    fw().battle()->knockOut(2);
    run(0.2f);
    // The bell waits for the dip only over the cheering, so the cheering must really be playing
    // for the rest to mean anything.
    ASSERT_TRUE(m->crowdCheeringVictory->isPlaying());
    // The loop below stops at the first bell in the history, so earlier bells have to be cleared
    // out.
    audio().clearHistory();
    // The next round's intro: the dip starts, the bell comes once it is down.
    for (int i = 0; i < 900 && plays("Sounds/Bell") == 0 && m->crowdGain() == 1.0f; ++i) run(1.0f / 60);
    // The loop can also end because a bell rang or 15 s went by; a gain below 1 shows that it
    // ended on the start of the dip.
    ASSERT_LT(m->crowdGain(), 1.0f);
    EXPECT_EQ(plays("Sounds/Bell"), 0) << "the bell waits for the dip over the cheering";
    run(SoundEffectManager::kBellLeadOverCheering + 0.05f);
    EXPECT_EQ(plays("Sounds/Bell", "SoundEffectManager"), 1);
    // After the lead time the gain has reached its floor exactly, and both volumes are their
    // reference times that gain.
    EXPECT_FLOAT_EQ(m->crowdGain(), SoundEffectManager::kBellDuckGain);
    EXPECT_NEAR(m->crowdSoundBG->volume, crowd * SoundEffectManager::kBellDuckGain, 1e-4f);
    EXPECT_NEAR(m->crowdCheeringVictory->volume, cheering * SoundEffectManager::kBellDuckGain, 1e-4f);
    // Then both come back to where they were.
    run(SoundEffectManager::kBellDuckHold + SoundEffectManager::kBellDuckRelease + 0.1f);
    EXPECT_FLOAT_EQ(m->crowdGain(), 1.0f);
    // The volumes must return to the reference itself. If the gain were applied to the already
    // lowered volume, each bell would leave the crowd quieter.
    EXPECT_FLOAT_EQ(m->crowdSoundBG->volume, crowd);
    EXPECT_FLOAT_EQ(m->crowdCheeringVictory->volume, cheering);
}

TEST_F(Sound, TheWinnersCheerAtTheGamesEnd) {
    startBout();
    // Two knock-outs of the same fighter decide the bout, so the second one leads to GameOver and
    // not to another round.
    for (int round = 0; round < 2; ++round) {
        untilPhase(Bout::Phase::Fight);
        fw().battle()->knockOut(2);
        // These steps let the bout move on from the knock-out; otherwise the wait at the top of
        // the loop could find Fight still holding.
        run(0.2f);
    }
    untilPhase(Bout::Phase::GameOver);
    // knockOut() counts fighters from 1 and names the loser, while winner() counts from 0:
    // knocking out 2 twice makes fighter 0 the winner.
    ASSERT_EQ(bout().winner(), 0);
    run(0.1f);
    EXPECT_TRUE(engine_.world().find("CrowdCheering")->getComponent<audio::AudioSource>()->isPlaying());
    // The cheer for the win is already sounding, so clearing here leaves only repeats to be
    // counted over the next 180 steps.
    audio().clearHistory();
    run(3.0f);
    EXPECT_EQ(plays("Sounds/Cheer", "CrowdCheering"), 0) << "cheered once for the win, not every frame";
}

TEST_F(Sound, ThePauseSwapsTheCrowdForTheThemeAndBack) {
    startBout();
    untilPhase(Bout::Phase::Fight);
    fw().pauseGame(true);
    // The engine is still stepped while the game is paused, and by the end of these steps the
    // music has changed over.
    run(0.1f);
    EXPECT_FALSE(playing("Sounds/Crowd"));
    EXPECT_TRUE(playing("Music/Menu"));
    fw().pauseGame(false);
    run(0.1f);
    EXPECT_TRUE(playing("Sounds/Crowd"));
    EXPECT_FALSE(playing("Music/Menu"));
}

TEST_F(Sound, WithTheSwitchOffTheBoutMakesNoneOfTheManagersSounds) {
    engine_.prefs().setInt("soundEnabled", 0);
    startBout();
    untilPhase(Bout::Phase::Fight);
    // Low life and then a knock-out are what set off the heartbeat, the cheering and the cry when
    // sound is on, so the silence checked below is not for want of a cause.
    bout().setLife(0, 0.1f * bout().fighter(0).stats.maxLife);
    run(0.2f);
    fw().battle()->knockOut(1);
    run(0.5f);
    for (const auto& r : audio().history()) {
        SCOPED_TRACE(r.clip + " from " + r.source);
        // rfind with position 0 returns 0 only when the name begins with this text, so objects
        // whose names merely start with the manager's are covered too. Sounds from other sources
        // may still be in the history.
        EXPECT_NE(r.source.rfind("SoundEffectManager", 0), 0u);
        EXPECT_NE(r.clip, "Sounds/Crowd");
        EXPECT_NE(r.clip, "Sounds/Heartbeat");
        EXPECT_NE(r.clip, "Music/Menu");
    }
}

TEST_F(Sound, ASecondManagerSaysSoAndGoes) {
    startBout();
    auto* first = SoundEffectManager::mInstance.get();
    ASSERT_NE(first, nullptr);
    // The second manager has to take its whole object with it and leave mInstance pointing at the
    // first.
    engine_.world().create("Extra").addComponent<SoundEffectManager>();
    run(0.1f);
    EXPECT_EQ(SoundEffectManager::mInstance.get(), first);
    EXPECT_EQ(engine_.world().find("Extra"), nullptr);
    bool said = false;
    for (const auto& line : engine_.log().lines()) said = said || line.text == "DESTROY";
    EXPECT_TRUE(said);
}

TEST_F(Sound, TheDeathCryIsDrawnFromAllButTheLastOfTheList) {
    startBout();
    auto* m = SoundEffectManager::mInstance.get();
    ASSERT_NE(m, nullptr);
    const auto clip = m->bellSoundClip;
    struct Case { std::size_t clips; std::set<int> drawn; };
    // The upper bound leaves out the last index: four clips give 0 to 2 and two clips give only 0.
    // A single clip is still drawn, and an empty list gives -1.
    const Case cases[] = {{0, {-1}}, {1, {0}}, {2, {0}}, {4, {0, 1, 2}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.clips);
        // Only the length of the list matters to the draw, so the same clip can fill every place.
        m->deathSoundClip.assign(k.clips, clip);
        std::set<int> seen;
        for (int i = 0; i < 300; ++i) seen.insert(m->pickDeathClip());
        EXPECT_EQ(seen, k.drawn);
    }
}

// ---- every button and every blow is heard ------------------------------------

TEST_F(Sound, EveryButtonClickAndToggleFlipTicksWhileTheSwitchIsOn) {
    startMenus();
    auto* menu = engine_.world().findComponent<MainMenuListener>();
    ASSERT_NE(menu, nullptr);
    std::vector<ui::Button*> buttons;
    for (auto* b : engine_.world().findComponents<ui::Button>())
        if (b->isInteractable()) buttons.push_back(b);
    ASSERT_GE(buttons.size(), 3u);

    audio().clearHistory();
    auto* first = buttons.front();
    const std::string name = first->gameObject().name();
    first->click();
    EXPECT_EQ(plays("Sounds/Click", name), 1) << "clicked " << name;
    ASSERT_TRUE(menu->musicToggle);
    // The toggle is flipped from code and not clicked, and that alone must give one tick.
    menu->musicToggle->setIsOn(!menu->musicToggle->isOn());
    EXPECT_EQ(plays("Sounds/Click", menu->musicToggle->gameObject().name()), 1);
    // An inert button takes no click and makes no sound.
    audio().clearHistory();
    // The buttons are looked up again after the click and the flip above. The loop has no break,
    // so it ends with the last interactable one.
    ui::Button* inert = nullptr;
    for (auto* b : engine_.world().findComponents<ui::Button>())
        if (b->isInteractable()) inert = b;
    ASSERT_NE(inert, nullptr);
    inert->interactable = false;
    inert->click();
    EXPECT_EQ(plays("Sounds/Click"), 0);
    // The button is made usable again, so that the silence checked next comes from the switch and
    // not from the button.
    inert->interactable = true;

    // Switched off: silence, whatever is pressed.
    engine_.prefs().setInt("soundEnabled", 0);
    audio().clearHistory();
    inert->click();
    EXPECT_EQ(plays("Sounds/Click"), 0);
}

TEST_F(Sound, EveryBlowOfABoutIsHeardAndAGuardedOneSoundsAsABlock) {
    startBout();
    untilPhase(Bout::Phase::Fight);
    int landed = 0, blocked = 0;
    // The handler in place is kept and called from the new one, so whatever the game does on a hit
    // still happens while the test counts.
    auto previous = fw().onHit;
    fw().onHit = [&, previous](const fighting::HitReport& hit) {
        ++(hit.blocked ? blocked : landed);
        if (previous) previous(hit);
    };
    // The second fighter is handed to the CPU, so that blows are exchanged without any input from
    // the test.
    fw().setCPU(1, true);  // both corners fight on their own
    audio().clearHistory();
    // The fight runs for at most 40 s and may end sooner with the battle.
    for (int i = 0; i < 40 * 60 && fw().battle() && bout().phase() != Bout::Phase::GameOver; ++i) run(1.0f / 60);
    // The counting handler refers to local variables of this test, so it must be taken out before
    // they go out of scope.
    fw().onHit = previous;
    // Without at least one landed blow the counts below could agree at zero and prove nothing.
    ASSERT_GT(landed, 0);
    // A landed blow gives exactly one punch or kick sound, so the two clips together must add up
    // to the hits counted.
    EXPECT_EQ(plays("Sounds/Punch") + plays("Sounds/Kick"), landed);
    EXPECT_EQ(plays("Sounds/Block"), blocked);
    EXPECT_EQ(plays("Sounds/Click"), 0) << "a blocked blow is no menu tick";
}

}  // namespace
