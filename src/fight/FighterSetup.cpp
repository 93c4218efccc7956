/*
 * Small components that prepare the fighters and their menu display. One hides the player's object
 * in the fight and versus menus, one switches on an animator after a delay, one looks up the
 * selected team's name, and one builds the opponent's body.
 */
#include "fight/FighterSetup.h"

#include "fight/BrawlixBridgeScript.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "state/ControllerScript.h"
#include "state/GameConstants.h"

void MenuPlayerController::update() {
    using State = BrawlixBridgeScript::MenuState;
    const State s = BrawlixBridgeScript::state;
    engine::setActive(player, s != State::FIGHT_MENU && s != State::VERSUS_MENU);
}

void SetupMyPlayerValues::start() {
    invoke("EnableAnimator", kAnimatorDelay, [this] {
        if (auto* animator = getComponent<animation::Animator>()) animator->setEnabled(true);
    });
}

void SetMyPlayerUniform::start() {
    GameConstants::loadMySelectedTeam();
    countryName = ControllerScript::getTeamNameInt(GameConstants::mySelectedTeam);
}

// team2 is read only here, so it must be chosen before this object awakes. With team2 at 3, the
// path is kBodyPrefix followed by "3".
void EnemyInstantiationScript::awake() {
    const std::string path = kBodyPrefix + std::to_string(ControllerScript::team2);
    auto* body = world().instantiate(path, &gameObject());
    if (!body) {
        engine().log().error("No opponent body at " + path);
        return;
    }
    body->setName("mixamorig:Hips");
    auto& t = body->transform();
    t.localScale = glm::vec3(kBodyScale);
    t.localPosition = {0.0f, kBodyHeight, 0.0f};
    t.setEulerAngles({0.0f, 0.0001f, 0.0f});
}
