#pragma once
// Small components on the fighter models and the menus around them: the menu
// fighter that steps aside while a versus menu or a bout shows its own models,
// the player's fighter whose animation starts a moment after it appears, the
// team name its uniform carries, and the body an opponent's rig is given.
#include <string>

#include "platform/engine/Component.h"

// Hides the menu's fighter while the versus menu or the bout is up.
class MenuPlayerController : public engine::Component {
    IR_COMPONENT(MenuPlayerController)
public:
    engine::Ref<engine::GameObject> player;
    void update() override;
};

// The player's fighter stands still for half a second, then its animator runs.
class SetupMyPlayerValues : public engine::Component {
    IR_COMPONENT(SetupMyPlayerValues)
public:
    static constexpr float kAnimatorDelay = 0.5f;
    void start() override;
};

// The name of the team the player's fighter wears.
class SetMyPlayerUniform : public engine::Component {
    IR_COMPONENT(SetMyPlayerUniform)
public:
    std::string countryName;
    void start() override;
};

// Gives an opponent's rig root its body: the opponent team's template,
// placed where the rig expects its hips.
class EnemyInstantiationScript : public engine::Component {
    IR_COMPONENT(EnemyInstantiationScript)
public:
    static constexpr const char* kBodyPrefix = "Prefabs/Opponents/Opponent_";
    static constexpr float kBodyScale = 0.8372937f;
    static constexpr float kBodyHeight = 1.142179f;
    void awake() override;
};

// Marks a karate fighter's model; it has no behaviour of its own.
class KarattePlayerAnimation : public engine::Component {
    IR_COMPONENT(KarattePlayerAnimation)
};
