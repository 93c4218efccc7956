#include "fight/WarmUpPlayersMenuListener.h"

#include "ads/AdController.h"
#include "fight/BrawlixBridgeScript.h"
#include "fight/CutSceneCamera.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

engine::Ref<WarmUpPlayersMenuListener> WarmUpPlayersMenuListener::Share;

namespace {

// Where the face camera holds the warming-up fighter's head top: the player's
// fighter right of centre, clear of its name plate in the lower left, the
// opponent mirrored beside the plate on the right; both a little high, so the
// chest and the gloves show under the face at every window shape.
constexpr glm::vec2 kPlayer1Framing{0.32f, 0.36f};

// A name's plate is the object the name sits in.
void showPlate(const engine::Ref<ui::Text>& name, bool show) {
    if (!name) return;
    engine::GameObject& o = name->gameObject();
    (o.parent() ? *o.parent() : o).setActive(show);
}

// Stands a fighter where the warm-up wants it, stopping any slide the
// versus menu left running.
void place(engine::GameObject& fighter, glm::vec3 position, float yaw) {
    for (const auto& c : fighter.components())
        if (auto* t = dynamic_cast<tween::Tween*>(c.get())) t->cancel();
    auto& t = fighter.transform();
    t.localScale = glm::vec3(3.0f);
    t.localPosition = position;
    t.setLocalEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace

int WarmUpPlayersMenuListener::stageNumberFor(int mapLevel, engine::Random& random) {
    return mapLevel <= 5 ? mapLevel / 2 + 1 : random.rangeInclusive(1, 2);
}

engine::GameObject* WarmUpPlayersMenuListener::findBone(engine::GameObject& root, const std::string& name) {
    if (root.name() == name && !root.isDestroyed()) return &root;
    return root.findInDescendants(name);
}

void WarmUpPlayersMenuListener::awake() {
    Share = ref<WarmUpPlayersMenuListener>();
    if (auto* stage = world().findWithTag("Stage")) world().destroy(stage);
}

void WarmUpPlayersMenuListener::start() {
    // The framework's music belongs to its bouts and starts with the bout.
    auto* bridge = BrawlixBridgeScript::instance();
    if (auto* p1 = world().findWithTag("Player1")) player1 = p1->ref();
    if (auto* p2 = world().findWithTag("Player2")) player2 = p2->ref();
    if (auto* cam = world().findWithTag("MainCamera")) {
        if (auto* c = cam->getComponent<render::Camera>()) mainCamera = c->ref<render::Camera>();
    }
    if (bridge) {
        engine::setActive(bridge->HeaderMenu, false);
        // The versus menu's pending return to the menu view would pull the
        // camera off the fighters.
        if (mainCamera && &bridge->gameObject() == &mainCamera->gameObject()) bridge->stopAllRoutines();
    }

    const int stage = stageNumberFor(GameConstants::MapLevelNo, engine().random());
    const std::string stagePath = "Patch/Stage" + std::to_string(stage);
    if (auto* s = world().instantiate(stagePath)) playerStage = s->ref();
    else engine().log().error("Warm-up: no stage at " + stagePath);

    if (player1) place(*player1, {-7.0f, 0.0f, -7.0f}, 90.0f);
    else engine().log().error("Warm-up: no fighter tagged Player1");
    if (player2) place(*player2, {7.0f, 0.0f, -7.0f}, 180.0f);
    else engine().log().error("Warm-up: no fighter tagged Player2");

    if (player1Name) player1Name->text = GameConstants::getTempPlayerName();
    showPlate(player1Name, true);
    showPlate(player2Name, false);

    if (!faceBone(player1.get())) engine().log().warning("bone not found.  ");

    if (mainCamera) {
        auto& cam = mainCamera->gameObject();
        auto* face = cam.getComponent<CutSceneCamera>();
        if (!face) face = &cam.addComponent<CutSceneCamera>();
        face->setEnabled(true);
        face->screenPoint = kPlayer1Framing;
        menuNearClip_ = mainCamera->nearClip;
        mainCamera->fieldOfView = 45.0f;
        mainCamera->nearClip = 0.01f;
    }
    if (player1) warmUp(*player1);
    invoke("WarmupPlayer2", kWarmUpSeconds, [this] { WarmupPlayer2(); });
}

// Makes the fighter's head top the face camera's target and renames it, so
// that a later search for the bone passes it by.
bool WarmUpPlayersMenuListener::faceBone(engine::GameObject* fighter) {
    engine::GameObject* bone = fighter ? findBone(*fighter, kHeadTop) : nullptr;
    if (!bone) return false;
    if (mainCamera)
        if (auto* face = mainCamera->getComponent<CutSceneCamera>()) face->target = bone->ref();
    bone->setName("used");
    return true;
}

void WarmUpPlayersMenuListener::warmUp(engine::GameObject& fighter) {
    auto* animator = fighter.getComponent<animation::Animator>();
    if (!animator) animator = &fighter.addComponent<animation::Animator>();
    if (!animator->controller || !animator->controller->find("WarmupAnimation"))
        animator->controller = engine().resources().load<animation::AnimatorController>("MC_Controller");
    animator->setFloat("Blend", static_cast<float>(engine().random().rangeInclusive(3, 8)));
    animator->play("WarmupAnimation");
}

void WarmUpPlayersMenuListener::WarmupPlayer2() {
    showPlate(player1Name, false);
    showPlate(player2Name, true);
    if (auto* bridge = BrawlixBridgeScript::instance(); bridge && player2Name) player2Name->text = bridge->enemyName;
    if (!faceBone(player2.get())) engine().log().warning(" bones not found. ");
    if (mainCamera)
        if (auto* face = mainCamera->getComponent<CutSceneCamera>())
            face->screenPoint = {-kPlayer1Framing.x, kPlayer1Framing.y};
    if (player2) warmUp(*player2);
    invoke("StartGame", kWarmUpSeconds, [this] { StartGame(); });
}

void WarmUpPlayersMenuListener::StartGame() {
    if (AdConstants::shouldBannerShowInMatch == 1)
        if (auto* ads = ads::controller()) ads->HideBannerAd(1);
    ads::request(AdConstants::States::OnPlaying);
    auto* bridge = BrawlixBridgeScript::instance();
    if (bridge) {
        bridge->selectEnemy();
        bridge->fightMenuCalled();
    }
    if (mainCamera) {
        if (auto* face = mainCamera->getComponent<CutSceneCamera>()) {
            face->setEnabled(false);
            face->screenPoint = glm::vec2(0.0f);
        }
        mainCamera->fieldOfView = 20.0f;
        // The bout's camera stands a few units from the fighters: the near
        // plane goes back to where it was, and the camera to the menu view the
        // bout returns it to when it ends.
        mainCamera->nearClip = menuNearClip_;
        if (bridge && &bridge->gameObject() == &mainCamera->gameObject()) {
            mainCamera->transform().setPosition(bridge->initCam);
            mainCamera->transform().setEulerAngles({7.0f, 0.0f, 0.0f});
        }
    }
    world().destroy(gameObject().root());
    if (player1) world().destroy(player1.get());
    if (player2) world().destroy(player2.get());
}

void WarmUpPlayersMenuListener::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("WarmUpPlayersMenuListener.Share", [] { return Inspector::of(Share ? "WarmUpPlayersMenuListener" : "none"); });
    auto field = [&in](const std::string& name, std::function<engine::InspectedValue(WarmUpPlayersMenuListener&)> get) {
        in.add("WarmUpPlayersMenuListener.Share." + name, [get] {
            auto* w = Share.get();
            return w ? get(*w) : Inspector::of("none");
        });
    };
    auto text = [](const engine::Ref<ui::Text>& t) { return Inspector::of(t ? t->text : std::string("none")); };
    field("player1Name", [text](auto& w) { return text(w.player1Name); });
    field("player2Name", [text](auto& w) { return text(w.player2Name); });
    field("playerStage", [](auto& w) { return Inspector::of(w.playerStage ? w.playerStage->name() : std::string("none")); });
    auto blend = [](const engine::Ref<engine::GameObject>& p) {
        auto* a = p ? p->getComponent<animation::Animator>() : nullptr;
        return a ? Inspector::of(a->getFloat("Blend")) : Inspector::of("none");
    };
    auto plate = [](const engine::Ref<ui::Text>& t) {
        if (!t) return Inspector::of("none");
        const engine::GameObject& o = t->gameObject();
        return Inspector::of((o.parent() ? *o.parent() : o).activeSelf());
    };
    field("player1Plate", [plate](auto& w) { return plate(w.player1Name); });
    field("player2Plate", [plate](auto& w) { return plate(w.player2Name); });
    field("player1", [](auto& w) { return Inspector::of(w.player1 ? w.player1->name() : std::string("none")); });
    field("player2", [](auto& w) { return Inspector::of(w.player2 ? w.player2->name() : std::string("none")); });
    field("mainCamera.fieldOfView",
          [](auto& w) { return w.mainCamera ? Inspector::of(w.mainCamera->fieldOfView) : Inspector::of("none"); });
    field("mainCamera.nearClip",
          [](auto& w) { return w.mainCamera ? Inspector::of(w.mainCamera->nearClip) : Inspector::of("none"); });
    field("player1.Blend", [blend](auto& w) { return blend(w.player1); });
    field("player2.Blend", [blend](auto& w) { return blend(w.player2); });
}
