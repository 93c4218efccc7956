#pragma once
// The versus menu: the last screen before a bout. It fixes the opponent and
// the opponent's health for the mode, shows both fighters with their health
// and power, sells permanent health and power upgrades for coins, and leads on
// to the warm-up or back by mode.
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/fighting/CharacterInfo.h"
#include "platform/fighting/GameMode.h"

namespace engine { class Inspector; }
namespace render { struct Material; }
namespace ui { class Text; class Image; }

class VersusMenuListener : public engine::Component {
    IR_COMPONENT(VersusMenuListener)
public:
    static engine::Ref<VersusMenuListener> Share;

    // The two upgrades: a step bought for a price while the stat is at most
    // (health) or below (power) its bound; the bars show stat ÷ scale.
    static constexpr int kHealthStep = 100, kHealthPrice = 50, kHealthBound = 4999;
    static constexpr float kHealthScale = 5000.0f;
    static constexpr int kPowerStep = 20, kPowerPrice = 100, kPowerBound = 2000;
    static constexpr float kPowerScale = 2000.0f;
    static constexpr const char* kHealthPlacement = "rewarded_increasehealth ";
    static constexpr const char* kPowerPlacement = "rewarded_increasepower";

    engine::Ref<ui::Text> player1Name, player2Name, instructionText;
    std::shared_ptr<fighting::CharacterInfo> myInfo;  // player 1's record
    engine::Ref<ui::Image> ownhealth, ownGauge, enemyHealth, enemyGauge;  // bars, 0 to 1
    engine::Ref<engine::GameObject> arrow;  // first-run hint
    // The numbers beside the bars, the two portraits, the belt's caption and
    // the opponent arrows (offered in the versus mode only).
    engine::Ref<ui::Text> ownHealthValue, ownGaugeValue, enemyHealthValue, enemyGaugeValue, beltLabel;
    engine::Ref<ui::Image> player1Picture, player2Picture;
    engine::Ref<engine::GameObject> opponentArrows;
    engine::Ref<engine::GameObject> stake;  // what the bout is for (career level, ladder rung)
    engine::Ref<ui::Text> stakeLabel;
    std::shared_ptr<render::Material> ground;  // the floor the fighters stand on

    void awake() override;
    void start() override;

    void addHealth();
    void addPower();
    void nextMatchButtonClicked();
    void backButtonClicked();
    void changeEnemyIndexUp();
    void changeEnemyIndexDown();

    // The opponent the mode fixes: the career level's (its number mod 12, 0
    // standing for 5), a plain versus bout's (1), or `current` (knockout).
    static int opponentIndexFor(fighting::GameMode mode, int mapLevel, int current);
    // The opponent's life the mode fixes, or none to leave it as it is.
    static std::optional<float> opponentLifeFor(fighting::GameMode mode, int mapLevel, int knockoutMatch);

    // A bar's value: its fill, 0 to 1; full at 1.
    static float barValue(const engine::Ref<ui::Image>& bar);
    static void registerFields(engine::Inspector& inspector);

private:
    bool prepare();
    void showMyFighter(const fighting::CharacterInfo& me);
    void paintBelt();
    void showStats();
    void showOpponent();
    void openCoinsDialog(int missing, const char* placement);
    void leave(bool destroyFighters);
    void backToMainMenu(const std::string& why);
};
