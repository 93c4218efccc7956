/*
 * Turns a level number into a preference key, then reads, checks and writes the star count kept
 * there. Locking, completing and highestOpenLevel() all read through stars(), so the rules for
 * damaged values sit in one place. The player number and the set of reported keys are static:
 * changing the player redirects the next read of every store, whichever object it goes through.
 */
#include "platform/levelmap/LevelProgress.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <variant>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace levelmap {

namespace {

// Keys already reported as damaged: one line per key and run, however often
// the map reads them (it reads every level on every refresh).
std::set<std::string>& reported() {
    static std::set<std::string> keys;
    return keys;
}

}  // namespace

int LevelProgress::playerNumber = 0;

LevelProgress::LevelProgress(engine::Prefs& prefs, std::string keyPattern)
    : prefs_(prefs), pattern_(std::move(keyPattern)) {}

std::string LevelProgress::key(int level) const {
    // "{0:000}" takes the level with at least as many digits as it has zeros;
    // a pattern without it puts the level first.
    std::string number = std::to_string(level < 0 ? -static_cast<long long>(level) : level);
    std::string out = pattern_;
    const auto open = out.find("{0:");
    const auto close = open == std::string::npos ? std::string::npos : out.find('}', open);
    // Without a complete placeholder the three parts simply follow one another: level 7, pattern
    // "Stars" and player 14 give "7Stars14".
    if (close == std::string::npos) return std::to_string(level) + out + std::to_string(playerNumber);
    const std::string format = out.substr(open + 3, close - open - 3);
    const auto width = static_cast<std::size_t>(std::count(format.begin(), format.end(), '0'));
    // The padding counts digits without the sign, which goes on afterwards: -7 with three zeros
    // becomes "007", then "-007".
    if (number.size() < width) number.insert(0, width - number.size(), '0');
    if (level < 0) number.insert(0, 1, '-');
    out.replace(open, close - open + 1, number);
    return out + std::to_string(playerNumber);
}

void LevelProgress::reportOnce(const std::string& key, const std::string& line) const {
    // insert() says whether the key was new, so the test and the remembering are one step.
    if (reported().insert(key).second) prefs_.log().warning(line);
}

void LevelProgress::forgetReported() { reported().clear(); }

int LevelProgress::stars(int level) const {
    if (level < 0) {
        // No preference key is built for a negative level, so the text "level -1" serves as its
        // entry in the reported set.
        reportOnce("level " + std::to_string(level),
                   "Level map: no level " + std::to_string(level) + "; it has no stars");
        return 0;
    }
    const std::string k = key(level);
    const auto value = prefs_.find(k);
    if (!value) return 0;
    const auto* count = std::get_if<std::int32_t>(&*value);
    if (!count) {
        // Quoted and escaped: a stored text must not break or forge log lines.
        const auto* text = std::get_if<std::string>(&*value);
        const std::string shown = text ? "\"" + engine::logEscaped(*text) + "\"" : engine::prefValueText(*value);
        reportOnce(k, "Level map: " + k + " holds " + shown +
                          ", not a star count; level " + std::to_string(level) + " counts as not won");
        return 0;
    }
    const int sound = std::clamp(*count, 0, kMaxStars);
    if (sound != *count)
        reportOnce(k, "Level map: " + k + " holds " + std::to_string(*count) + " stars; level " +
                          std::to_string(level) + " counts " + std::to_string(sound));
    return sound;
}

void LevelProgress::setStars(int level, int stars) { prefs_.setInt(key(level), stars); }

void LevelProgress::deleteStars(int level) { prefs_.deleteKey(key(level)); }

bool LevelProgress::completeLevel(int level, int newStars) {
    if (level < 1) {
        prefs_.log().warning("Level map: no level " + std::to_string(level) + " to complete");
        return false;
    }
    if (isLocked(level)) {
        prefs_.log().info("Level map: level " + std::to_string(level) + " is locked; its stars stay as they are");
        return false;
    }
    const int clamped = std::clamp(newStars, 1, kMaxStars);
    // The floor of 1 makes any win open the next level, and the maximum protects replays: 1 star
    // over a stored 3 leaves 3.
    setStars(level, std::max(stars(level), clamped));
    prefs_.flush();
    return true;
}

// Level 1 is never locked, so the result is at least 1. The walk stops at the first gap: stars on
// 1, 2 and 4 give 3.
int LevelProgress::highestOpenLevel() const {
    int level = 0;
    while (!isLocked(level + 1)) ++level;
    return level;
}

}  // namespace levelmap
