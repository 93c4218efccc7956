#pragma once
// "SubMenus/CardAlert": the combo card a won career level brings, shown in a
// chest that opens once the fighter-unlock panel above it is closed. Shown
// without that panel, the chest opens by itself after a moment: a closed
// chest with nothing to tap but COLLECT would hide the card it is about.
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; class World; }

class CardsAlert : public engine::Component {
    IR_COMPONENT(CardsAlert)
public:
    static constexpr float kCardStartScale = 0.22f;
    // How long the chest stays shut when no panel lies over it (unscaled seconds).
    static constexpr float kOpenAloneAfter = 0.5f;

    engine::Ref<engine::GameObject> Card;  // carries the card's picture
    int Value = 0;                         // the card won: one more than the combos before it

    void awake() override;
    void update() override;
    void okButtonClicked();

    // Opens the chest of the alert on screen and lets its card rise; nothing
    // without one, and nothing more once it is open.
    static void openChest(engine::World& world);

    // The picture "Cards/N" of the card won with `combosBefore` combos at the
    // career map's current level.
    static std::string cardPicture(int combosBefore, int currentLevel);

    static void registerFields(engine::Inspector& inspector);

private:
    float alone_ = 0.0f;  // unscaled seconds with no fighter-unlock panel over it
};
