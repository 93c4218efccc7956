#pragma once
// The overlays over a running bout: blood on the screen's edges when either
// fighter takes a clean hit, and a low-power warning while the player's
// fighter is close to going down.
//
// Wiring: a clean hit (not blocked, some damage) on the player's fighter
// splashes `ownPlayerBlood`, one on the opponent `opponentPlayerBlood`; the
// warning shows while the player's life is under a quarter of its maximum
// and goes as soon as it is back above (a new round, a stand-up).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace fighting { struct HitReport; }

class InGameEffectsMenuManager : public engine::Component {
    IR_COMPONENT(InGameEffectsMenuManager)
public:
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kFadeSeconds = 0.7f;
    static constexpr float kBloodOpacity = 0.5f;
    static constexpr float kLowPowerShare = 0.25f;

    static engine::Ref<InGameEffectsMenuManager> mInstance;
    static InGameEffectsMenuManager* instance() { return mInstance.get(); }

    engine::Ref<engine::GameObject> ownPlayerBlood;
    engine::Ref<engine::GameObject> opponentPlayerBlood;
    engine::Ref<engine::GameObject> ownPlayerLowPowerBlood;

    void awake() override;
    void onDestroy() override;

    void displayOwnPlayerBoold();
    void showOwnPlayerBoold();
    void hideOwnPlayerBoold();
    void displayOpponentPlayerBoold();
    void showOpponentPlayerBoold();
    void hideOpponentPlayerBoold();
    void displayOwnLowPowerSprite();
    void hideOwnLowPowerSprite();

    // What the bout reports; hooked to the framework's hit and life events.
    void onHit(const fighting::HitReport& hit);
    void onLifeChanged(int player, float life);

private:
    void show(engine::GameObject* overlay, void (InGameEffectsMenuManager::*hide)());
    static void hide(engine::GameObject* overlay);
    bool hooked_ = false;
};
