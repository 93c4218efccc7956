#pragma once
// The more-games side panel: a knob on the left edge slides it in over the
// screen (the game stands still while it is open) and out again. Its two
// buttons show only once the panel has fully arrived.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine { class Inspector; }

class MoreGamesSlidingMenuManager : public engine::Component {
    IR_COMPONENT(MoreGamesSlidingMenuManager)
public:
    static engine::Ref<MoreGamesSlidingMenuManager> Share;  // the latest panel

    // Where the panel rests, in its parent's canvas units, open and closed.
    static constexpr float kOpenX = 28.18f;
    static constexpr float kClosedX = -334.9f;
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr float kButtonGrowSeconds = 0.6f;
    // The name under which an open panel holds the game still.
    static constexpr const char* kFreezeName = "MoreGamesMenu";

    engine::Ref<engine::GameObject> slidingBackground;
    engine::Ref<engine::GameObject> transparentBackgroudImage;
    engine::Ref<engine::GameObject> facebookButton;
    engine::Ref<engine::GameObject> rateUsButton;
    bool isMenuOpen = false;

    void awake() override;
    void onDestroy() override;

    void knobArrowButtonClicked();
    void facebookButtonClicked() {}
    void rateusButtonClicked();

    void openSlidingMenu(bool animated);
    void closeSlidingMenu(bool animated);

    static void registerFields(engine::Inspector& inspector);

private:
    void slideTo(float x, bool animated, bool thenShowButtons);
    void showButtons();
};
