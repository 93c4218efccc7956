#pragma once
// The automation driver's commands for the level map:
//   map-level N      picks open level N as a player would: scrolls to it, taps
//                    it, taps again when the map asks to confirm, and lets the
//                    frames run until the character has reached it
//   map-teleport N   moves the map's character straight to level N, through
//                    the teleport and the game's hook on it
#include <optional>
#include <string>

namespace app {

class Driver;

std::optional<std::string> pickMapLevel(Driver& driver, int level);
std::optional<std::string> teleportOnMap(Driver& driver, int level);

}  // namespace app
