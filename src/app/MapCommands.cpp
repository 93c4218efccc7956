#include "app/MapCommands.h"

#include "app/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/input/HitTest.h"
#include "platform/input/Input.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"

namespace app {

namespace {

constexpr long long kLongestWalkFrames = 60 * 10;  // the longest walk takes under three seconds

// The live map and the level checked against it, or why not.
std::optional<std::string> findLevel(Driver& d, const char* command, int level, levelmap::LevelMap*& map) {
    map = levelmap::LevelMap::find(d.engine());
    const std::string what = std::string(command) + " " + std::to_string(level);
    if (!map) return std::string(command) + " needs a level map on screen, and none is";
    if (level < 1 || level > map->levelCount)
        return what + ": the map has levels 1 to " + std::to_string(map->levelCount);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> pickMapLevel(Driver& d, int level) {
    levelmap::LevelMap* map = nullptr;
    if (auto problem = findLevel(d, "map-level", level, map)) return problem;
    const std::string what = "map-level " + std::to_string(level);
    if (map->stars().isLocked(level)) return what + ": level " + std::to_string(level) + " is locked";

    map->scrollToLevel(level, false);
    engine::GameObject* marker = map->marker(level);
    auto* button = marker ? marker->getComponent<ui::Button>() : nullptr;
    const glm::vec2 screen = d.engine().service<input::Input>().screenSize();
    // A player taps what is on top: a dialog over the marker gets the tap instead.
    const input::Hit hit = input::hitTest(d.engine().world(), ui::screenRect(*marker, screen).center(), screen);
    if (!button || !button->isInteractable() || hit.widget != marker)
        return what + ": the marker cannot be tapped (" +
               (hit.target ? "under " + hit.target->name() : std::string("nothing at its place")) + ")";

    bool reached = false;
    const engine::Ref<levelmap::LevelMap> alive = map->ref<levelmap::LevelMap>();
    const int handle = map->levelReached.add([&reached, level](int l) { reached = reached || l == level; });
    button->click();
    if (!reached && alive && alive->selectedLevel() == level) {
        d.frames(1);  // the play button shows; the second tap confirms
        if (alive && button->isInteractable()) button->click();
    }
    for (long long frame = 0; !reached && alive && frame < kLongestWalkFrames; ++frame) d.frames(1);
    if (levelmap::LevelMap* still = alive.get()) still->levelReached.remove(handle);
    if (!reached) return what + ": the character never got there";
    return std::nullopt;
}

std::optional<std::string> teleportOnMap(Driver& d, int level) {
    levelmap::LevelMap* map = nullptr;
    if (auto problem = findLevel(d, "map-teleport", level, map)) return problem;
    map->teleportTo(level);  // the game's hook may stop it and act instead; that is the game's answer
    return std::nullopt;
}

}  // namespace app
