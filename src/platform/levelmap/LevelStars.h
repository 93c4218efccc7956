#pragma once
// What the map knows of the player's progress: the stars won on each level
// and whether a level is open. The map reads and changes progress only
// through this, so the game decides where stars are kept and which levels
// open; the map draws what it is told.
#include <map>

namespace levelmap {

class LevelStars {
public:
    virtual ~LevelStars() = default;
    // The stars won on a level: 0 for none, 1 to 3 once won. Levels count from 1.
    virtual int stars(int level) const = 0;
    virtual bool isLocked(int level) const = 0;
    // The level was won with that many stars (1 to 3).
    virtual void complete(int level, int stars) = 0;
};

// Progress held in memory, for previews and tests: a level is open when it is
// the first or the level before it has stars; completing only raises the
// stars and leaves a locked level alone.
class InMemoryLevelStars : public LevelStars {
public:
    int stars(int level) const override;
    bool isLocked(int level) const override;
    void complete(int level, int stars) override;
    // Sets a level's stars as they are, whatever they were (tests, previews).
    void set(int level, int stars) { stars_[level] = stars; }

private:
    std::map<int, int> stars_;
};

}  // namespace levelmap
