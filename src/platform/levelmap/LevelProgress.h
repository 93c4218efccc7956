#pragma once
// The level map's per-level star store: 0 stars for a level not won yet, 1 to
// 3 once won, kept in the preferences under a key the game names. The game
// gives a key pattern with the level number's place, "{0:000}" (three digits,
// zero-padded), and sets whose progress the map shows: the player number,
// appended to every key ("Level.{0:000}.StarsCount" and 14 give
// "Level.007.StarsCount14" for level 7). A level is open when it is 0 or 1, or
// the level before it has stars; completing an open level only ever raises its
// stars, and a locked level is left as it is.
//
// Stored values are read defensively, since a save can be damaged or edited:
// a count above 3 reads as 3, a negative count or a value that is not a whole
// number reads as 0 (not won), and a level below 0 has no stars. Each damaged
// key is logged once per run, not on every read.
#include <string>

#include "platform/levelmap/LevelStars.h"

namespace engine { class Prefs; }

namespace levelmap {

class LevelProgress : public LevelStars {
public:
    static constexpr int kMaxStars = 3;
    // Whose progress every store reads and writes; the game sets it.
    static int playerNumber;

    LevelProgress(engine::Prefs& prefs, std::string keyPattern);

    std::string key(int level) const;
    int stars(int level) const override;  // 0 to 3 whatever is stored; missing keys read 0
    void setStars(int level, int stars);
    void deleteStars(int level);

    bool isLocked(int level) const override { return level >= 2 && stars(level - 1) == 0; }
    // Stores the higher of the stored and the new stars (1 to 3) and flushes,
    // so the next level opens. False, and nothing stored, for a locked level
    // or one below 1.
    bool completeLevel(int level, int stars);
    void complete(int level, int stars) override { completeLevel(level, stars); }
    // The highest level whose predecessors all have stars, counting from 0:
    // 1 when nothing is won, n + 1 when levels 1 to n are.
    int highestOpenLevel() const;

    engine::Prefs& prefs() const { return prefs_; }
    // Damaged keys are logged again after this (a new run of the game).
    static void forgetReported();

private:
    void reportOnce(const std::string& key, const std::string& line) const;

    engine::Prefs& prefs_;
    std::string pattern_;
};

}  // namespace levelmap
