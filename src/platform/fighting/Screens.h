#pragma once
// The framework's screens that the game derives from or drives directly.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/fighting/Framework.h"

namespace fighting {

// Character selection: hands characters to players. Selecting index i gives
// the character at i to the first player without one (player 1, else 2).
class CharacterSelectionScreen : public engine::Component {
    IR_COMPONENT(CharacterSelectionScreen)
public:
    std::vector<std::shared_ptr<CharacterInfo>> selectableCharacters;
    int p1HoverIndex = 0;
    int p2HoverIndex = 0;
    bool closing = false;

    void awake() override;
    // Returns the player (1 or 2) that received the character, or 0.
    virtual int trySelectCharacter(int characterIndex);
    virtual void onCharacterSelected(int /*player*/, int /*index*/) {}
};

// Stage selection with a preset stage: confirming shows the loading screen.
class StageSelectionScreen : public engine::Component {
    IR_COMPONENT(StageSelectionScreen)
public:
    std::string stageName = "Training Room";
    void trySelectStage();
};

// The loading screen's start action.
class LoadingScreen : public engine::Component {
    IR_COMPONENT(LoadingScreen)
public:
    float delay = 0.5f;
    void start() override;
    virtual void StartBattle();
};

}  // namespace fighting
