#include "platform/levelmap/LevelProgress.h"

#include <algorithm>

#include "platform/engine/Prefs.h"

namespace levelmap {

int LevelProgress::playerNumber = 0;

LevelProgress::LevelProgress(engine::Prefs& prefs, std::string keyPattern)
    : prefs_(prefs), pattern_(std::move(keyPattern)) {}

std::string LevelProgress::key(int level) const {
    // "{0:000}" takes the level with at least as many digits as it has zeros;
    // a pattern without it puts the level first.
    std::string number = std::to_string(level < 0 ? -level : level);
    std::string out = pattern_;
    const auto open = out.find("{0:");
    const auto close = open == std::string::npos ? std::string::npos : out.find('}', open);
    if (close == std::string::npos) return std::to_string(level) + out + std::to_string(playerNumber);
    const std::string format = out.substr(open + 3, close - open - 3);
    const auto width = static_cast<std::size_t>(std::count(format.begin(), format.end(), '0'));
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    if (level < 0) number.insert(0, 1, '-');
    out.replace(open, close - open + 1, number);
    return out + std::to_string(playerNumber);
}

int LevelProgress::stars(int level) const { return prefs_.getInt(key(level), 0); }

void LevelProgress::setStars(int level, int stars) { prefs_.setInt(key(level), stars); }

void LevelProgress::deleteStars(int level) { prefs_.deleteKey(key(level)); }

bool LevelProgress::completeLevel(int level, int newStars) {
    if (isLocked(level)) return false;
    const int clamped = std::clamp(newStars, 1, kMaxStars);
    setStars(level, std::max(stars(level), clamped));
    prefs_.flush();
    return true;
}

int LevelProgress::highestOpenLevel() const {
    int level = 0;
    while (!isLocked(level + 1)) ++level;
    return level;
}

}  // namespace levelmap
