#pragma once
// The developers' ad buttons drawn over the game in the developer overlay
// (F1): two columns of big buttons, each sending one ad code or ad state to
// the ad controller exactly as the game's screens do. Positions and heights
// are fractions of the screen; the labels name the ad codes of an earlier
// numbering, the codes sent are the ones in the table.
//
// While enabled the buttons are listed with the engine's immediate buttons
// ("AdtestingButtons.ShowVideo" …), so the automation driver taps them in
// runs that draw no overlay.
#include <array>
#include <string>

#include "platform/engine/Component.h"

class AdtestingButtons : public engine::Component {
    IR_COMPONENT(AdtestingButtons)
public:
    static constexpr const char* kPanelName = "Ad test buttons";
    static constexpr float kButtonWidth = 0.35f;  // of the screen's width
    static constexpr float kFontShare = 0.035f;   // the label's size, of the screen's width

    struct Row {
        float x, y, height;  // the left edge and top of W and H, the height of H
        const char* label;   // '\n' breaks the line
        const char* operation;
        void (AdtestingButtons::*action)();
    };
    static const std::array<Row, 11>& rows();

    struct Rect {
        float x, y, width, height;
    };
    static Rect rectOf(const Row& row, float screenWidth, float screenHeight);

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void ShowBanner();
    void HideBanner();
    void ShowVideo();
    void ShowAdmobInterstitial();
    void ShowVidoraVideo();
    void ShowVidoraReward();
    void ShowAdmobReward();
    void MainMenu();
    void PauseMenu();
    void GameOver();
    void Rewarded();

    // The buttons at the display's size; needs an ImGui frame.
    void draw();

private:
    void showAdAtGameOver(int code);
    void changeState(int state);
    void list();
    void unlist();
};
