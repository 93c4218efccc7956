#pragma once
// "SubMenus/UnlockCharacterReward": after every won career level, how far the
// player is into the current block of five levels and the fighter that block
// brings; the fifth level of a block unlocks that fighter.
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace ui { class Image; class Text; }

class UnlockRewardAfterMatch : public engine::Component {
    IR_COMPONENT(UnlockRewardAfterMatch)
public:
    static engine::Ref<UnlockRewardAfterMatch> Share;
    static constexpr int kLevelsPerFighter = 5;
    static constexpr int kLastLevel = 50;

    engine::Ref<ui::Image> TotalAdds;      // a bar filled to the place in the block, 0 to 5 of 5
    engine::Ref<ui::Text> NumberOfAdds;    // levels left in the block
    engine::Ref<ui::Image> CharacterImage;
    int LevelNumber = 0;
    int Mode = 0;       // the place in the block, 1 to 5
    int Division = 0;   // the fighter unlocked by this level, when it ends a block
    // Not part of the rule, only of the look: the headline, and the padlock on
    // the picture until the fighter is won.
    engine::Ref<ui::Text> Title;
    engine::Ref<engine::GameObject> Lock;

    void awake() override;
    void Closed();

    // The place of `level` in its block of five (1 to 5) and the fighter its
    // block brings (0 past the last level).
    static int placeInBlock(int level);
    static int fighterOfBlock(int level);

    // The picture path put on CharacterImage; empty when the template's stays.
    const std::string& picture() const { return picture_; }

    static void registerFields(engine::Inspector& inspector);

private:
    std::string picture_;
};
