#pragma once
// The game's after-battle screen, over the winner's outro: the result for the
// mode, the coins paid, the progress moved on (knockout ladder position,
// career level and stars), the reward panels opened, the next opponent's
// picture, a rewarded video for coins and the ways on (next battle, repeat
// battle, main menu).
#include <array>
#include <memory>
#include <string>

#include "platform/fighting/Screens.h"
#include "platform/ui/Widgets.h"

namespace audio { class AudioClip; }
namespace engine { class Inspector; struct ConnectivityCheck; }

class DefaultVersusModeAfterBattleScreen : public fighting::AfterBattleScreen {
    IR_COMPONENT(DefaultVersusModeAfterBattleScreen)
public:
    // Set with the template. The navigation sounds are the base's.
    std::shared_ptr<audio::AudioClip> onLoadSound, music;
    engine::Ref<ui::Text> instruction;  // the result sentence
    engine::Ref<ui::Text> coinLabel;    // coins won, as decimal text
    engine::Ref<engine::GameObject> replayButton;
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;
    engine::Ref<ui::Image> NextOpponent;  // half-body picture of the next (or current) opponent
    std::array<engine::Ref<engine::GameObject>, 2> CrossPromo;
    std::array<std::string, 2> crossPromoPackages;  // what the two icons open in the store
    // Shown only for a won career level, with `stars` of them lit.
    engine::Ref<engine::GameObject> starsRow;
    std::array<engine::Ref<ui::Text>, 3> starIcons;
    engine::Ref<engine::GameObject> opponentCard;  // the picture's frame, shown once it has one
    engine::Ref<ui::Text> opponentCaption;

    // Settled at start.
    int stars = 0;
    int PLayerNumber = 0;     // the opponent whose picture shows
    int OurPLayerNumber = 0;  // the player's fighter number
    bool waitForInternet = false;
    bool isInternetConnected = false;

    static constexpr const char* kHalfBodyPictures = "CharacterHalfBody/";
    static constexpr float kInstructionSize = 50.0f;  // the ribbon's headline size
    static constexpr const char* kRewardedPlacement = "rewarded_matchsummary";

    void awake() override;
    void start() override;
    void OnShow() override;

    void nextBattle() override;
    void goToMainMenu() override;
    void WatchVideoAdsClicked();
    void moreGames();
    void OnClickCrossPromo();
    void OnClickCrossPromo2();
    void viewLastRecording() {}
    bool checkPackageAppIsPresent(const std::string& packageId) const;

    static void registerFields(engine::Inspector& inspector);

private:
    void settleKnockout(bool won);
    void settleMap(bool won);
    void settleVersus(bool won);
    void showNextOpponent(int substitute);
    void showOpponent(int number, const char* caption);
    void openOnTop(const char* path);
    void fitInstruction();
    void arrangeButtons();
    void playAfterDelay(std::shared_ptr<audio::AudioClip> clip, bool loop);
    void openStorePage(std::size_t icon);
    engine::Routine probeConnectivity();

    std::shared_ptr<const engine::ConnectivityCheck> probe_;
};
