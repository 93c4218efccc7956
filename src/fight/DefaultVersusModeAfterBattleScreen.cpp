/*
 * Settles a finished bout once, when the screen starts, and presents the outcome. The bridge's
 * category decides between win and loss, and the game mode picks one of three settle methods,
 * which write the texts and switch the buttons, and in the knockout and career modes also handle
 * coins and progress. The result sentence is sized and the button row laid out only after that,
 * because both depend on what was settled. Sounds are queued separately when the screen is shown,
 * and a connectivity check runs alongside as a routine to decide whether the promotion icons
 * appear.
 */
#include "fight/DefaultVersusModeAfterBattleScreen.h"

#include <algorithm>
#include <vector>

#include "ads/AdController.h"
#include "fight/BrawlixBridgeScript.h"
#include "modes/CareerProgress.h"
#include "modes/KnockoutSummaryManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/Framework.h"
#include "platform/render/Texture.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/RectTransform.h"
#include "presentation/BackgroundMusicController.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"

namespace {

constexpr int kLastLadderOpponent = 9;      // beating them ends the knockout run a winner
// The next opponent shown in place of one who wears the player's own look:
// the bridge's stand-in, who is the one the versus menu then puts in the
// ring, on the ladder as on the career map.
constexpr int kLadderStandIn = BrawlixBridgeScript::kStandInOpponent;
constexpr int kCareerStandIn = BrawlixBridgeScript::kStandInOpponent;
constexpr int kAfterBattleStandIn = BrawlixBridgeScript::kStandInOpponent;
constexpr int kKnockoutWinCoins = 20;
constexpr int kLevelCoins = 10;              // per level number, once or twice over
// Matched against the highest open career level as it stood before the win; a hit opens the card
// alert.
constexpr std::array kCardLevels{1, 3, 5, 7, 9, 12, 15, 18, 21};

}  // namespace

void DefaultVersusModeAfterBattleScreen::awake() {
    engine::setActive(replayButton, GameConstants::isEveryPlayVideoSupported);
}

void DefaultVersusModeAfterBattleScreen::start() {
    auto& fw = engine().service<fighting::Framework>();
    ads::request(AdConstants::States::OnGameOver);
    fw.setCanvasScaling(false);
    startRoutine(probeConnectivity());

    auto* bridge = BrawlixBridgeScript::instance();
    // Any other category, or no bridge at all, is settled as a defeat.
    const bool won = bridge && bridge->Category == "me";
    if (!ControllerScript::hasUserRatedApp() && won)
        if (auto* ads = ads::controller()) ads->PromptRateMenu();
    for (const char* tag : {"HUD", touch::TouchController::kTag})
        if (auto* o = world().findWithTag(tag)) o->setActive(false);

    if (auto* battle = fw.battle(); battle && scoreText) {
        const auto& bout = battle->bout();
        scoreText->text = std::to_string(bout.fighter(0).wonRounds) + " - " + std::to_string(bout.fighter(1).wonRounds);
    }
    switch (fw.gameMode()) {
        case fighting::GameMode::KnockoutMode: settleKnockout(won); break;
        case fighting::GameMode::MapMode: settleMap(won); break;
        default: settleVersus(won); break;
    }
    fitInstruction();
    arrangeButtons();
}

// A loss sets the ladder position back to 0 and switches off both battle buttons. Beating the last
// opponent moves the position on but offers no next battle. Any other win pays 20 coins, moves the
// position on and shows who comes next. From position 4, a win therefore stores 5 and a loss
// stores 0.
void DefaultVersusModeAfterBattleScreen::settleKnockout(bool won) {
    auto* bridge = BrawlixBridgeScript::instance();
    const int enemy = bridge ? bridge->enemyIndex : 0;
    const int ladder = BrawlixGameConstants::getKnockoutMatchNumber();
    if (!won) {
        if (instruction) instruction->text = "you are knocked out !!! better luck next time";
        // This text is static and is filled in before the summary panel is created, so it is
        // already in place when the panel starts up.
        KnockoutSummaryManager::descriptionText = "KNOCKED OUT !!!";
        if (coinLabel) coinLabel->text = "0";
        PLayerNumber = enemy;
        showOpponent(PLayerNumber, "KNOCKED OUT BY");
        openOnTop("SubMenus/KnockoutEndSummary");
        engine::setActive(nextBattleButton, false);
        engine::setActive(repeatBattleButton, false);
        BrawlixGameConstants::setKnockoutMatchNumber(0);
    } else if (enemy == kLastLadderOpponent) {
        if (instruction) instruction->text = "Congratulations, you kicked out all your enemies !!!";
        KnockoutSummaryManager::descriptionText = "WINNER !!!";
        openOnTop("SubMenus/KnockoutEndSummary");
        BrawlixGameConstants::setKnockoutMatchNumber(ladder + 1);
        engine::setActive(nextBattleButton, false);
    } else {
        if (instruction) instruction->text = "Great !!! you kick out " + (bridge ? bridge->looserName : std::string());
        GameConstants::updateCoins(GameConstants::getCoins() + kKnockoutWinCoins);
        showNextOpponent(kLadderStandIn);
        if (coinLabel) coinLabel->text = std::to_string(kKnockoutWinCoins);
        BrawlixGameConstants::setKnockoutMatchNumber(ladder + 1);
        engine::setActive(nextBattleButton, true);
    }
}

// A lost level returns early, before coins, stars or saved progress are touched; the next-battle
// button is on either way.
void DefaultVersusModeAfterBattleScreen::settleMap(bool won) {
    const int level = GameConstants::MapLevelNo;
    engine::setActive(nextBattleButton, true);
    if (!won) {
        if (instruction) instruction->text = "Level-" + std::to_string(level) + " failed";
        auto* bridge = BrawlixBridgeScript::instance();
        PLayerNumber = bridge ? bridge->enemyIndex : 0;
        showOpponent(PLayerNumber, "REMATCH");
        if (coinLabel) coinLabel->text = "0";
        return;
    }
    auto* battle = engine().service<fighting::Framework>().battle();
    const int round = battle ? battle->bout().round() : 0;
    auto& random = engine().random();
    // A win in round 3 draws one or two stars at random; any other round gives three, including
    // the 0 used when there is no battle to ask.
    stars = round == 3 ? random.rangeInclusive(1, 2) : 3;
    auto progress = CareerProgress::store(engine());
    // The highest open level as the map saw it when this level was picked.
    const int currentLevelNumber = progress.highestOpenLevel();
    // The store reads a damaged save the way the map shows it, and leaves a locked level alone.
    if (!progress.completeLevel(level, stars))
        engine().log().warning("Career map: level " + std::to_string(level) + " is locked; its stars stay as they are");
    if (instruction) instruction->text = "Level - " + std::to_string(level) + " cleared";
    // The factor of 1 or 2 is drawn on its own and does not follow the stars: level 4 pays 40 or
    // 80 coins.
    const int coins = random.rangeInclusive(1, 2) * level * kLevelCoins;
    GameConstants::updateCoins(GameConstants::getCoins() + coins);
    if (coinLabel) coinLabel->text = std::to_string(coins);
    if (auto* row = starsRow.get()) row->setActive(true);
    // Icons below the star count turn gold and the rest grey: with two stars, icons 0 and 1 are
    // lit and icon 2 is dim.
    for (std::size_t i = 0; i < starIcons.size(); ++i)
        if (auto* star = starIcons[i].get()) star->color = static_cast<int>(i) < stars ? glm::vec4(1.0f, 0.82f, 0.25f, 1.0f)
                                                                                        : glm::vec4(0.25f, 0.27f, 0.33f, 1.0f);
    // The test is on the highest open level, not on the level just played: 5 is in the list and
    // opens the alert, 6 is not.
    if (std::find(kCardLevels.begin(), kCardLevels.end(), currentLevelNumber) != kCardLevels.end())
        openOnTop("SubMenus/CardAlert");
    openOnTop("SubMenus/UnlockCharacterReward");
    showNextOpponent(kCareerStandIn);
}

// Sets only the buttons and the sentence; unlike the other two modes it pays no coins and moves no
// progress.
void DefaultVersusModeAfterBattleScreen::settleVersus(bool won) {
    engine::setActive(nextBattleButton, false);
    engine::setActive(repeatBattleButton, true);
    auto* bridge = BrawlixBridgeScript::instance();
    // The player's fighter fights under the typed name; without one, the
    // winner's side says who won.
    const std::string me = GameConstants::getTempPlayerName();
    const bool smashed = bridge && (me.empty() ? won : bridge->winnerName == me);
    if (instruction)
        instruction->text = smashed ? "Welldone, you just smashed " + bridge->looserName : "Oh looser, Better luck next time";
}

// The substitute is used when the following number equals the player's own. With a current player
// of 15, OurPLayerNumber is 2: after enemy 1 the next would be 2, so the substitute shows; after
// enemy 4 it is simply 5. Without a bridge the count starts from 0.
void DefaultVersusModeAfterBattleScreen::showNextOpponent(int substitute) {
    OurPLayerNumber = GameConstants::getCurrentPlayer() - 13;
    auto* bridge = BrawlixBridgeScript::instance();
    int n = bridge ? bridge->enemyIndex : 0;
    if (n == kAfterBattleStandIn) n = OurPLayerNumber;
    // The following opponent, unless that one looks like the player's own fighter.
    PLayerNumber = OurPLayerNumber == n + 1 ? substitute : n + 1;
    showOpponent(PLayerNumber, "NEXT OPPONENT");
}

// The picture is loaded before the card is touched, so a failed load leaves sprite, caption and
// visibility as they were. PLayerNumber has already been set by the caller at that point.
void DefaultVersusModeAfterBattleScreen::showOpponent(int number, const char* caption) {
    const std::string path = kHalfBodyPictures + std::to_string(number);
    auto picture = engine().resources().load<render::Texture>(path);
    if (!picture) {
        engine().log().warning("After battle: no picture " + path + "; the opponent card stays hidden");
        return;
    }
    if (auto* image = NextOpponent.get()) image->sprite = picture;
    if (auto* text = opponentCaption.get()) text->text = caption;
    engine::setActive(opponentCard, true);
}

// The panel is created without this screen as its parent. A missing template costs only a warning,
// and settling carries on.
void DefaultVersusModeAfterBattleScreen::openOnTop(const char* path) {
    if (!world().instantiate(path)) engine().log().warning(std::string("After battle: no screen ") + path);
}

// The result sentence stays on one line of the ribbon: long names and the
// knockout winner's line take a smaller size rather than wrap over the score.
void DefaultVersusModeAfterBattleScreen::fitInstruction() {
    auto* text = instruction.get();
    // An empty text would make the division below divide by zero.
    if (!text || text->text.empty()) return;
    constexpr float kLineWidth = 1100.0f;
    constexpr float kBoldAdvance = 0.64f;  // a bold letter's width per pixel of size
    // The 45 characters of the knockout defeat line give 1100 / (0.64 * 45), about 38. Up to 34
    // characters keep the full size of 50; from 62 on the lower limit of 28 applies, and the line
    // may then exceed the width.
    const float fits = kLineWidth / (kBoldAdvance * static_cast<float>(text->text.size()));
    text->fontSize = std::clamp(fits, 28.0f, kInstructionSize);
}

// The visible action buttons share the row, centred, so one or two never
// leave gaps where the others were.
void DefaultVersusModeAfterBattleScreen::arrangeButtons() {
    std::vector<ui::RectTransform*> row;
    // The list fixes the order from left to right. Buttons switched off are skipped and keep their
    // old position, so this has to run after the settle methods.
    for (auto* b : {repeatBattleButton.get(), nextBattleButton.get(), mainMenuButton.get()})
        if (b && b->activeSelf())
            if (auto* rt = b->getComponent<ui::RectTransform>()) row.push_back(rt);
    constexpr float kSpacing = 250.0f;
    // Three buttons land at -250, 0 and 250, two at -125 and 125, a single one at 0. With an empty
    // row the subtraction wraps round, but the loop then places nothing.
    const float first = -0.5f * kSpacing * static_cast<float>(row.size() - 1);
    for (std::size_t i = 0; i < row.size(); ++i) row[i]->anchoredPosition.x = first + kSpacing * static_cast<float>(i);
}

void DefaultVersusModeAfterBattleScreen::OnShow() {
    AfterBattleScreen::OnShow();
    // This reaches every audio source found in the world, not just this screen's, and it comes
    // before the screen's own sounds are queued.
    if (stopPreviousSoundEffectsOnLoad)
        for (auto* source : world().findComponents<audio::AudioSource>()) source->stop();
    if (music) playAfterDelay(music, true);
    if (onLoadSound) playAfterDelay(onLoadSound, false);
}

void DefaultVersusModeAfterBattleScreen::playAfterDelay(std::shared_ptr<audio::AudioClip> clip, bool loop) {
    auto& fw = engine().service<fighting::Framework>();
    // The setting is checked when the sound is queued, not when the delay runs out: looping clips
    // follow the music switch, the others the effects switch.
    if (!(loop ? fw.music() : fw.soundFX())) return;
    // The two timers have different names, so music and load sound can wait side by side. The
    // lambda holds its own share of the clip, which keeps it alive until the delay is over.
    invoke(loop ? "Music" : "LoadSound", delayBeforePlayingMusic, [this, clip, loop] {
        auto& o = world().create(loop ? "AfterBattleMusic" : "AfterBattleSound", &gameObject());
        auto& source = o.addComponent<audio::AudioSource>();
        source.playOnAwake = false;
        if (loop) {
            source.clip = clip;
            source.loop = true;
            source.play();
        } else {
            source.playOneShot(clip);
        }
    });
}

// The background music is started before the base class handles the move. The same goes for the
// main menu; repeat battle has no override here, so this class starts no music for it.
void DefaultVersusModeAfterBattleScreen::nextBattle() {
    if (auto* m = BackgroundMusicController::instance()) m->play();
    AfterBattleScreen::nextBattle();
}

void DefaultVersusModeAfterBattleScreen::goToMainMenu() {
    if (auto* m = BackgroundMusicController::instance()) m->play();
    AfterBattleScreen::goToMainMenu();
}

void DefaultVersusModeAfterBattleScreen::WatchVideoAdsClicked() {
    if (!ads::controller()) return;
    // The request carries only the state, so the placement has to be in the shared field before it
    // is made.
    AdConstants::vidoraRewardedVideoID = kRewardedPlacement;
    ads::request(AdConstants::States::OnRewarded);
}

void DefaultVersusModeAfterBattleScreen::moreGames() {
    if (AdConstants::developerAccountLink.empty()) {
        engine().log().info("More games: no developer account link is configured");
        return;
    }
    engine().device().openUrl(AdConstants::developerAccountLink);
}

void DefaultVersusModeAfterBattleScreen::OnClickCrossPromo() { openStorePage(0); }
void DefaultVersusModeAfterBattleScreen::OnClickCrossPromo2() { openStorePage(1); }

// The index is not checked, so callers must pass 0 or 1. An empty page address means the package
// gave no usable store page, and nothing is opened; the log counts icons from 1.
void DefaultVersusModeAfterBattleScreen::openStorePage(std::size_t icon) {
    const std::string page = engine::Device::storePageUrl(crossPromoPackages[icon]);
    if (page.empty()) {
        engine().log().warning("Cross promotion: no valid package behind icon " + std::to_string(icon + 1));
        return;
    }
    engine().device().openUrl(page);
}

bool DefaultVersusModeAfterBattleScreen::checkPackageAppIsPresent(const std::string& packageId) const {
    return engine().device().isPackageInstalled(packageId);
}

engine::Routine DefaultVersusModeAfterBattleScreen::probeConnectivity() {
    waitForInternet = true;
    // Held by the screen, not by the wait: only plain captures in a routine's waits.
    probe_ = engine().device().probeConnectivity();
    // The routine resumes only once the check reports done, so `connected` is not read before
    // then.
    co_await engine::until([this] { return probe_->done.load(); });
    isInternetConnected = probe_->connected;
    // A failed check hides the icons in any case. A successful one shows them only if
    // waitForInternet is still set, so clearing that flag during the wait leaves them as they are.
    if (!isInternetConnected)
        for (auto& icon : CrossPromo) engine::setActive(icon, false);
    else if (waitForInternet)
        for (auto& icon : CrossPromo) engine::setActive(icon, true);
}

void DefaultVersusModeAfterBattleScreen::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    using Screen = DefaultVersusModeAfterBattleScreen;
    const std::string p = "DefaultVersusModeAfterBattleScreen.Share.";
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(Screen&)> get) {
        // The screen is looked up anew on each read and no pointer is kept, so the entries can
        // stay registered while no such screen exists and then read "none". The getter is captured
        // by copy because the parameter ends with this call.
        in.add(p + name, [get] {
            auto* s = engine::Engine::current().world().findComponent<Screen>();
            return s ? get(*s) : Inspector::of("none");
        });
    };
    field("stars", [](auto& s) { return Inspector::of(s.stars); });
    field("PLayerNumber", [](auto& s) { return Inspector::of(s.PLayerNumber); });
    field("OurPLayerNumber", [](auto& s) { return Inspector::of(s.OurPLayerNumber); });
    field("isInternetConnected", [](auto& s) { return Inspector::of(s.isInternetConnected); });
    field("waitForInternet", [](auto& s) { return Inspector::of(s.waitForInternet); });
    field("instruction", [](auto& s) { return Inspector::of(s.instruction ? s.instruction->text : std::string("none")); });
    field("coinLabel", [](auto& s) { return Inspector::of(s.coinLabel ? s.coinLabel->text : std::string("none")); });
    in.add("DefaultVersusModeAfterBattleScreen.Share",
           [] { return Inspector::of(engine::Engine::current().world().findComponent<Screen>() ? "DefaultVersusModeAfterBattleScreen" : "none"); });
}
