// "SubMenus/WarmUpPlayersMenu": the two warm-up podiums the fighters stand on
// and the name plates shown in turn under each close-up; "SubMenus/MiniWarmUp":
// the next endless opponent's spot and its banner.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "fight/MiniWarmUpMenuListener.h"
#include "fight/WarmUpPlayersMenuListener.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/BattleController.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using namespace kit;

namespace {

constexpr float kWarmUpFloor = fighting::BattleController::kFloorY;

render::Material& solid(engine::GameObject& parent, const std::string& name, std::shared_ptr<render::Mesh> mesh,
                        glm::vec3 at, glm::vec4 color) {
    auto& o = parent.world().create(name, &parent);
    o.transform().localPosition = at;
    auto& r = o.addComponent<render::MeshRenderer>();
    r.mesh = std::move(mesh);
    auto& m = r.material();
    m.color = color;
    return m;
}

// A podium whose top is the warm-up's floor (y = 0) above the bout's, with a
// glowing rim in the side's colour and a pool of light on top.
void podium(engine::GameObject& parent, const std::string& name, float x, glm::vec3 rim) {
    auto& p = parent.world().create(name, &parent);
    p.transform().localPosition = {x, 0.0f, -7.0f};
    const float height = -kWarmUpFloor;
    solid(p, "Block", render::Mesh::box({4.2f, height, 4.2f}), {0, -height * 0.5f, 0}, {0.07f, 0.08f, 0.11f, 1});
    solid(p, "Top", render::Mesh::box({4.4f, 0.12f, 4.4f}), {0, -0.06f, 0}, {0.16f, 0.17f, 0.22f, 1});
    for (float side : {-1.0f, 1.0f}) {
        solid(p, "RimX", render::Mesh::box({4.5f, 0.14f, 0.14f}), {0, -0.12f, side * 2.2f}, glm::vec4(rim, 1)).unlit = true;
        solid(p, "RimZ", render::Mesh::box({0.14f, 0.14f, 4.5f}), {side * 2.2f, -0.12f, 0}, glm::vec4(rim, 1)).unlit = true;
    }
    auto& pool = solid(p, "Light", render::Mesh::cylinder(1.9f, 0.01f, 32), {0, 0.006f, 0}, glm::vec4(rim, 0.28f));
    pool.unlit = true;
    pool.transparent = true;
}

// A lower-third plate: a caption over the fighter's name, an accent bar on
// the outer edge. Right-hand plates mirror the left.
ui::Text& namePlate(engine::GameObject& ui, const char* name, const char* caption, bool right, glm::vec4 accent) {
    const glm::vec2 anchor{right ? 1.0f : 0.0f, 0.0f};
    auto& plate = panel(ui, name, {anchor, {right ? -48.0f : 48.0f, 48}, {600, 116}, anchor}, kPanel, 18);
    panel(plate, "Accent", {{right ? 1.0f : 0.0f, 0.5f}, {0, 0}, {14, 116}, {right ? 1.0f : 0.0f, 0.5f}}, accent, 7);
    const auto align = right ? ui::TextAlign::MiddleRight : ui::TextAlign::MiddleLeft;
    const float x = right ? -40.0f : 40.0f;
    text(plate, "Caption", {{right ? 1.0f : 0.0f, 1}, {x, -26}, {520, 26}, {right ? 1.0f : 0.0f, 0.5f}}, caption, 20,
         accent, align, true);
    auto& n = text(plate, right ? "player2Name" : "player1Name",
                   {{right ? 1.0f : 0.0f, 0}, {x, 40}, {540, 58}, {right ? 1.0f : 0.0f, 0.5f}}, "", 50, kWhite, align, true);
    n.outline = true;
    return n;
}

void buildWarmUp(engine::GameObject& root) {
    auto& menu = root.addComponent<WarmUpPlayersMenuListener>();
    auto& world = root.world();
    auto& corners = world.create("WarmUpCorners", &root);
    podium(corners, "Player1Podium", -7.0f, {1.0f, 0.72f, 0.2f});
    podium(corners, "Player2Podium", 7.0f, {0.95f, 0.25f, 0.15f});

    auto& ui = world.create("Canvas", &root);
    canvas(ui, 5);
    auto& tag = panel(ui, "WarmUpTag", {{0.5f, 1}, {0, -28}, {300, 56}, {0.5f, 1}}, kAccent, 28);
    text(tag, "Label", {{0.5f, 0.5f}, {0, 0}, {290, 48}}, "WARM-UP", 30, kWhite, ui::TextAlign::MiddleCenter, true)
        .outline = true;
    menu.player1Name = namePlate(ui, "Player1Plate", "YOUR FIGHTER", false, kGold).ref<ui::Text>();
    menu.player2Name = namePlate(ui, "Player2Plate", "OPPONENT", true, {0.95f, 0.3f, 0.2f, 1}).ref<ui::Text>();
}

void buildMiniWarmUp(engine::GameObject& root) {
    auto& menu = root.addComponent<MiniWarmUpMenuListener>();
    auto& world = root.world();
    menu.PlayerPosition = world.create("PlayerPosition", &root).ref();

    auto& ui = world.create("Canvas", &root);
    canvas(ui, 35);
    // Under the bout's life bars, timer and pause button, which stay on screen.
    auto& banner = panel(ui, "Banner", {{0.5f, 1}, {0, -150}, {560, 80}, {0.5f, 1}}, kAccentDark, 22);
    text(banner, "Title", {{0.5f, 0.5f}, {0, 0}, {540, 64}}, "NEXT OPPONENT", 44, kWhite, ui::TextAlign::MiddleCenter, true)
        .outline = true;
    auto& plate = panel(ui, "Plate", {{0.5f, 0}, {0, 60}, {620, 96}, {0.5f, 0}}, kPanel, 18);
    auto& name = text(plate, "opponentName", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, "", 52, kWhite,
                      ui::TextAlign::MiddleCenter, true);
    name.outline = true;
    menu.opponentName = name.ref<ui::Text>();
}

}  // namespace

void registerWarmUps(engine::Resources& r) {
    r.addTemplate("SubMenus/WarmUpPlayersMenu", buildWarmUp);
    r.addTemplate("SubMenus/MiniWarmUp", buildMiniWarmUp);
}

}  // namespace content
