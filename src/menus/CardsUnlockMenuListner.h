#pragma once
// The cards menu before a bout: the combo cards the fighter has won, the
// locked ones after them, and the way on to the versus menu. Opening it works
// out how many combos the fighter may use (the belt follows that count).
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace ui { class ScrollView; }

class CardsUnlockMenuListner : public engine::Component {
    IR_COMPONENT(CardsUnlockMenuListner)
public:
    static engine::Ref<CardsUnlockMenuListner> Share;

    std::vector<engine::Ref<engine::GameObject>> locks;  // card k's lock at k - 1
    std::vector<engine::Ref<engine::GameObject>> Claim;  // card k's "won" marker at k - 1
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<ui::ScrollView> scrolRect;
    float ScrolValue = 0.0f;
    bool Scroll = true;
    int a = 1;

    void awake() override;
    void fixedUpdate() override;

    void nextMatchButtonClicked();
    void backButtonClicked();
    void moreGames();

    // Combo cards unlocked once the career map has opened `level`.
    static std::int32_t combosForLevel(std::int32_t level);

    static void registerFields(engine::Inspector& inspector);

private:
    void unlockCard(int k, bool claim);
};
