/*
 * Turns the career level into progress within a block of five and shows it when the panel wakes.
 * The same level decides the picture, the headline and whether a fighter is unlocked. Closing the
 * panel hands over to the card alert when a combo card is due.
 */
#include "menus/UnlockCharacterReward.h"

#include "menus/CardAlert.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

engine::Ref<UnlockRewardAfterMatch> UnlockRewardAfterMatch::Share;

int UnlockRewardAfterMatch::placeInBlock(int level) {
    // The second modulo keeps negative levels in range: -1 gives -1, then 4. Level 7 gives 2, and
    // level 10 gives 0, which is returned as 5.
    const int m = ((level % kLevelsPerFighter) + kLevelsPerFighter) % kLevelsPerFighter;
    return m == 0 ? kLevelsPerFighter : m;
}

int UnlockRewardAfterMatch::fighterOfBlock(int level) {
    if (level < 1 || level > kLastLevel) return 0;
    // Rounds up to the block number, then adds one: levels 1 to 5 give fighter 2, levels 46 to 50
    // give fighter 11.
    return (level + kLevelsPerFighter - 1) / kLevelsPerFighter + 1;  // the first fighter is free
}

void UnlockRewardAfterMatch::awake() {
    Share = ref<UnlockRewardAfterMatch>();
    LevelNumber = GameConstants::MapLevelNo;
    Mode = placeInBlock(LevelNumber);
    // Level 7 has place 2, so the bar is filled to 0.4 and the text says 3.
    if (TotalAdds) TotalAdds->fillAmount = static_cast<float>(Mode) / kLevelsPerFighter;
    if (NumberOfAdds) NumberOfAdds->text = std::to_string(kLevelsPerFighter - Mode);

    // Fighter 0 means a level outside 1 to 50; the template's picture then stays and picture_
    // remains empty.
    if (const int fighter = fighterOfBlock(LevelNumber); fighter != 0 && CharacterImage) {
        picture_ = "CharacterHalfBody/" + std::to_string(fighter);
        CharacterImage->sprite = engine().resources().load<render::Texture>(picture_);
    }

    // The lower bound matters because 0 % 5 is also 0, and level 0 must not unlock anything.
    const bool unlocks = LevelNumber >= 1 && LevelNumber % kLevelsPerFighter == 0;
    if (unlocks) {
        Division = LevelNumber / kLevelsPerFighter + 1;
        // Item keys run 13 ahead of fighter numbers: level 10 gives Division 3 and the key
        // "Player16".
        GameConstants::unlockItem("Player" + std::to_string(Division + 13));
    }
    if (Title) Title->text = unlocks ? "NEW FIGHTER UNLOCKED!" : "NEXT FIGHTER";
    engine::setActive(Lock, !unlocks);
}

void UnlockRewardAfterMatch::Closed() {
    world().destroy(gameObject().root());
    if (!GameConstants::ShowComboCard) return;
    // The card alert lies beneath: its chest opens and the card comes out.
    CardsAlert::openChest(world());
}

void UnlockRewardAfterMatch::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    const std::string p = "UnlockRewardAfterMatch.Share";
    in.add(p, [] { return Inspector::of(Share ? "UnlockRewardAfterMatch" : "none"); });
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(UnlockRewardAfterMatch&)> get) {
        // The getter is captured by value because it is called after this function has returned.
        in.add(p + "." + name, [get] {
            auto* m = Share.get();
            return m ? get(*m) : Inspector::of("none");
        });
    };
    field("TotalAdds", [](auto& m) {
        // Turns the fill back into a place; adding 0.5 before the cast rounds, so a fill slightly
        // under 0.6 still reads 3.
        return m.TotalAdds ? Inspector::of(static_cast<int>(m.TotalAdds->fillAmount * kLevelsPerFighter + 0.5f))
                           : Inspector::of("none");
    });
    field("NumberOfAdds", [](auto& m) { return m.NumberOfAdds ? Inspector::of(m.NumberOfAdds->text) : Inspector::of("none"); });
    field("CharacterImage", [](auto& m) { return Inspector::of(m.picture().empty() ? std::string("template") : m.picture()); });
    field("LevelNumber", [](auto& m) { return Inspector::of(m.LevelNumber); });
    field("Mode", [](auto& m) { return Inspector::of(m.Mode); });
    field("Division", [](auto& m) { return Inspector::of(m.Division); });
}
