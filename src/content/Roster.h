#pragma once
// The roster: 14 computer opponents (characters 0 to 13) and the player's 20
// fighters (characters 14 to 33, described as "me"), with their names.
#include <string>

namespace engine { class Engine; }

namespace content {

inline constexpr int kOpponents = 14;
inline constexpr int kFighters = 20;
inline constexpr int kCharacters = kOpponents + kFighters;

const std::string& characterName(int index);
// Fills the fighting framework's character list.
void registerRoster(engine::Engine& engine);

}  // namespace content
