#pragma once
// The career map's progress as the reward screens read it: the highest open
// level, as the map last counted it. The career map owns the count and sets
// it (and its recount) here; until a map has counted, the first level is open.
#include <cstdint>
#include <functional>

class CareerProgress {
public:
    static std::int32_t currentLevelNumber() { return currentLevelNumber_; }
    static void setCurrentLevelNumber(std::int32_t level) { currentLevelNumber_ = level; }

    // Recounts the open levels from the stored stars (the map's
    // CheckUnlockedLevel); without a map to ask, the last count stands.
    static void CheckUnlockedLevel() {
        if (recount) recount();
    }
    static inline std::function<void()> recount;

    static void resetRunState() {
        currentLevelNumber_ = 1;
        recount = nullptr;
    }

private:
    static inline std::int32_t currentLevelNumber_ = 1;
};
