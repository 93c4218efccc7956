#pragma once
// "SubMenus/CardAlert": the combo card a won career level brings, shown in a
// chest that opens once the fighter-unlock panel above it is closed.
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }

class CardsAlert : public engine::Component {
    IR_COMPONENT(CardsAlert)
public:
    static constexpr float kCardStartScale = 0.22f;

    engine::Ref<engine::GameObject> Card;  // carries the card's picture
    int Value = 0;                         // the card won: one more than the combos before it

    void awake() override;
    void okButtonClicked();

    // The picture "Cards/N" of the card won with `combosBefore` combos at the
    // career map's current level.
    static std::string cardPicture(int combosBefore, int currentLevel);

    static void registerFields(engine::Inspector& inspector);
};
