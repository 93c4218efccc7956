#pragma once
// Developer cheats for the live battle, used by the automation driver:
//   cheat ko 1|2                        the player's life drops to zero through a hit (only while the fighters fight)
//   cheat gauge full 1|2                the player's gauge is full
//   cheat autoplay on [DIFFICULTY]|off  the framework's computer plays player 1
//   cheat select fighters               the bout goes and both players choose again on the selection grid
#include <optional>
#include <string>
#include <vector>

namespace engine { class Engine; }

namespace app {

// A mistake in the words, before anything runs; none when they are fine.
std::optional<std::string> checkCheat(const std::vector<std::string>& words);
// Carries the cheat out; a reason when it cannot (no battle, for one).
std::optional<std::string> runCheat(engine::Engine& engine, const std::vector<std::string>& words);

}  // namespace app
