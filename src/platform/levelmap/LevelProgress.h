#pragma once
// The level map's per-level star store: 0 stars for a level not won yet, 1 to
// 3 once won, kept in the preferences under a key the game names. The game
// gives a key pattern with the level number's place, "{0:000}" (three digits,
// zero-padded), and sets whose progress the map shows: the player number,
// appended to every key ("Level.{0:000}.StarsCount" and 14 give
// "Level.007.StarsCount14" for level 7). A level is open when it is 0 or 1, or
// the level before it has stars; completing an open level only ever raises its
// stars, and a locked level is left as it is.
#include <string>

namespace engine { class Prefs; }

namespace levelmap {

class LevelProgress {
public:
    static constexpr int kMaxStars = 3;
    // Whose progress every store reads and writes; the game sets it.
    static int playerNumber;

    LevelProgress(engine::Prefs& prefs, std::string keyPattern);

    std::string key(int level) const;
    int stars(int level) const;  // missing keys read 0
    void setStars(int level, int stars);
    void deleteStars(int level);

    bool isLocked(int level) const { return level >= 2 && stars(level - 1) == 0; }
    // Stores the higher of the stored and the new stars (1 to 3) and flushes,
    // so the next level opens. False, and nothing stored, for a locked level.
    bool completeLevel(int level, int stars);
    // The highest level whose predecessors all have stars, counting from 0:
    // 1 when nothing is won, n + 1 when levels 1 to n are.
    int highestOpenLevel() const;

private:
    engine::Prefs& prefs_;
    std::string pattern_;
};

}  // namespace levelmap
