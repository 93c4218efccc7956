#pragma once
// The warm-up before a bout: the two fighters of the versus menu stand on
// the stage, each warms up for five seconds in front of the face camera with
// its name on screen, and then the bout starts.
#include <string>

#include "platform/engine/Component.h"

namespace engine { class Inspector; class Random; }
namespace render { class Camera; }
namespace ui { class Text; }

class WarmUpPlayersMenuListener : public engine::Component {
    IR_COMPONENT(WarmUpPlayersMenuListener)
public:
    static engine::Ref<WarmUpPlayersMenuListener> Share;
    static constexpr float kWarmUpSeconds = 5.0f;  // each fighter's turn
    static constexpr const char* kHeadTop = "mixamorig:HeadTop_End";

    engine::Ref<engine::GameObject> player1, player2;
    engine::Ref<render::Camera> mainCamera;
    engine::Ref<engine::GameObject> playerStage;
    engine::Ref<ui::Text> player1Name, player2Name;  // each inside its name plate

    void awake() override;
    void start() override;
    void WarmupPlayer2();
    void StartGame();

    // The stage for a career level: levels 0..5 take 1, 1, 2, 2, 3, 3, later
    // levels 1 or 2 at random.
    static int stageNumberFor(int mapLevel, engine::Random& random);
    // The first object with that name in a depth-first walk that visits a
    // node before its children, children in order; none if there is none.
    static engine::GameObject* findBone(engine::GameObject& root, const std::string& name);

    static void registerFields(engine::Inspector& inspector);

private:
    void warmUp(engine::GameObject& fighter);
    bool faceBone(engine::GameObject* fighter);
    float menuNearClip_ = 0.3f;  // the camera's near plane before the close-ups
};
