#include "fight/MiniWarmUpMenuListener.h"

#include "fight/BrawlixBridgeScript.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/Framework.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

engine::Ref<MiniWarmUpMenuListener> MiniWarmUpMenuListener::Share;

namespace {
constexpr float kDistanceFromCamera = 7.0f;
constexpr float kDropHeight = 2.5f;
}  // namespace

void MiniWarmUpMenuListener::start() {
    Share = ref<MiniWarmUpMenuListener>();
    if (auto* controls = world().findWithTag("GameController")) {
        GameConstants::CFButtons = controls->ref();
        controls->setActive(false);
    }
    if (auto* wins = world().findWithTag("totalNOofWins")) {
        wins_ = wins->ref();
        wins->setActive(false);
    }
    // The bout's bars still name the opponent just beaten, over an empty life
    // bar: they step aside too while the next opponent is presented.
    if (auto* hud = world().findWithTag("HUD")) {
        hud_ = hud->ref();
        hud->setActive(false);
    }
    invoke("ShowOpponent", kEntryDelay, [this] {
        showOpponent();
        invoke("StartGame", kShowSeconds, [this] { StartGame(); });
    });
}

void MiniWarmUpMenuListener::showOpponent() {
    auto* bridge = BrawlixBridgeScript::instance();
    const int index = bridge ? bridge->enemyIndex : 0;
    const auto& all = engine().service<fighting::Framework>().config.characters;
    if (index >= 0 && index < static_cast<int>(all.size()) && opponentName)
        opponentName->text = all[static_cast<std::size_t>(index)]->characterName;

    // The spot stands on the bout's floor in front of wherever the camera looks.
    if (PlayerPosition) {
        if (auto* cam = world().findWithTag("MainCamera")) {
            const auto& c = cam->transform();
            glm::vec3 ahead = c.forward();
            ahead.y = 0.0f;
            ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
            glm::vec3 spot = c.position() + ahead * kDistanceFromCamera;
            spot.y = fighting::BattleController::kFloorY + kDropHeight;
            const float facing = glm::degrees(std::atan2(-ahead.x, -ahead.z));
            PlayerPosition->transform().setPosition(spot);
            // The model turns -270 degrees on the spot, so the spot turns 90
            // less than the camera's facing.
            PlayerPosition->transform().setEulerAngles({0.0f, facing - 90.0f, 0.0f});
        }
    }

    // The opponent's own character model, the one the next bout puts in the
    // ring. ("Players/N" is the menus' fighter N: opponents 1 to 12 wear those
    // looks, but the sparring partner and the champion do not.)
    const bool known = index >= 0 && index < static_cast<int>(all.size());
    const std::string path = known ? all[static_cast<std::size_t>(index)]->modelPath : "Players/" + std::to_string(index);
    auto* model = world().instantiate(path, PlayerPosition.get());
    if (!model) {
        engine().log().error("Mini warm-up: no opponent model at " + path);
        return;
    }
    model->setTag("Untagged");  // the menu model is tagged as the player's; this one is not
    Player = model->ref();
    shownModel = path;
    model->transform().localPosition = glm::vec3(0.0f);
    model->transform().setLocalEulerAngles({0.0f, -270.0f, 0.0f});
    const glm::vec3 at = model->transform().position();
    tween::moveWorld(*model, {at.x, fighting::BattleController::kFloorY, at.z}, kDropSeconds);
    auto* animator = model->getComponent<animation::Animator>();
    if (!animator) animator = &model->addComponent<animation::Animator>();
    animator->controller = engine().resources().load<animation::AnimatorController>("Players/Karatte");
    animator->play("Entry");
}

void MiniWarmUpMenuListener::StartGame() {
    if (Player) world().destroy(Player.get());
    engine::setActive(GameConstants::CFButtons, true);
    engine::setActive(wins_, true);
    engine::setActive(hud_, true);
    world().destroy(gameObject().root());
}

void MiniWarmUpMenuListener::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("MiniWarmUpMenuListener.Share", [] { return Inspector::of(Share ? "MiniWarmUpMenuListener" : "none"); });
    auto field = [&in](const std::string& name, std::function<engine::InspectedValue(MiniWarmUpMenuListener&)> get) {
        in.add("MiniWarmUpMenuListener.Share." + name, [get] {
            auto* m = Share.get();
            return m ? get(*m) : Inspector::of("none");
        });
    };
    field("Player", [](auto& m) { return Inspector::of(m.Player ? m.Player->name() : std::string("none")); });
    field("Player.model", [](auto& m) { return Inspector::of(m.Player ? m.shownModel : std::string("none")); });
    field("hud", [](auto& m) { return Inspector::of(m.hud_ ? std::string(m.hud_->activeSelf() ? "shown" : "hidden") : "none"); });
    field("opponentName", [](auto& m) { return Inspector::of(m.opponentName ? m.opponentName->text : std::string("none")); });
}
