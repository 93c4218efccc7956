#pragma once
// The career map's progress: each fighter's stars per level, kept by the
// level map's star store under "Level.{0:000}.StarsCount" followed by the
// fighter index (level 7 of fighter 14: Level.007.StarsCount14). Whose
// progress it is follows the store's player number, which the map menu sets.
#include "platform/levelmap/LevelProgress.h"

namespace engine { class Engine; }

class CareerProgress {
public:
    static constexpr const char* kStarsKeyPattern = "Level.{0:000}.StarsCount";
    static constexpr int kLevelCount = 50;

    // The store over the running game's preferences.
    static levelmap::LevelProgress store(engine::Engine& engine);
    // The map shows (and its wins are stored for) the fighter now chosen.
    static void followCurrentFighter();
};
