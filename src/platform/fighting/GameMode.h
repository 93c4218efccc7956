#pragma once
// The framework's game modes, as small integers the game sets before a bout.

namespace fighting {

enum class GameMode : int {
    None = 0,
    TrainingRoom = 1,
    VersusMode = 2,
    StoryMode = 3,
    KnockoutMode = 4,
    MapMode = 5,
    NetworkGame = 6,
    MultiEnemyMode = 7,
};

const char* gameModeName(GameMode mode);

}  // namespace fighting
