#pragma once
// The career map's progress: each fighter's stars per level, kept by the
// level map's star store under "Level.{0:000}.StarsCount" followed by the
// fighter index (level 7 of fighter 14: Level.007.StarsCount14). Whose
// progress it is follows the store's player number, which the map menu sets.
// The reward screens read the highest open level as the map last counted it;
// until a map has counted, the first level is open.
#include <cstdint>
#include <functional>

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

    static std::int32_t currentLevelNumber() { return currentLevelNumber_; }
    static void setCurrentLevelNumber(std::int32_t level) { currentLevelNumber_ = level; }

    // Recounts the open levels from the stored stars (the map's
    // CheckUnlockedLevel); without a map to ask, the last count stands.
    static void CheckUnlockedLevel() {
        if (recount) recount();
    }
    static inline std::function<void()> recount;

    // Where the count lives, for the career map's own name of it.
    static std::int32_t& levelNumberSlot() { return currentLevelNumber_; }

    static void resetRunState() {
        currentLevelNumber_ = 1;
        recount = nullptr;
    }

private:
    static inline std::int32_t currentLevelNumber_ = 1;
};
