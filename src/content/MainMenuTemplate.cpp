// "Menus/MainMenu": the fighter on show, name entry and the mode buttons.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "fight/FighterSetup.h"
#include "menus/MainMenuListener.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using namespace kit;

engine::GameObject& fighterAnchor(engine::GameObject& parent, const char* name, float x, float y, float unitsPerWorld) {
    auto& anchor = parent.world().create(name, &parent);
    anchor.transform().localPosition = {x, y, -10.0f};
    anchor.transform().localScale = glm::vec3(1.0f / unitsPerWorld);
    return anchor;
}

std::shared_ptr<render::Material> menuFloor(engine::GameObject& stage) {
    // It runs on under the menu camera (55 back), so that a taller screen,
    // whose picture reaches nearer the camera, still sees floor at its
    // bottom edge and no band of the backdrop beyond the floor's edge.
    auto& floor = stage.world().create("ground", &stage);
    floor.transform().localPosition = {0.0f, -1.5f, -20.0f};
    auto& renderer = floor.addComponent<render::MeshRenderer>();
    renderer.mesh = render::Mesh::plane({60.0f, 80.0f});
    renderer.sharedMaterial = std::make_shared<render::Material>();
    renderer.sharedMaterial->mainTextureScale = {6.0f, 8.0f};
    return renderer.sharedMaterial;
}

namespace {

// The main menu's sound switch, drawn as one of the menu's own buttons: a
// note and "SOUND ON" on green while the game plays its sounds, "SOUND OFF"
// dimmed while muted (the toggle is on when muted). The face covers the
// toggle's plain check box; the look follows the toggle however it changes.
class SoundSwitchLook : public engine::Component {
    IR_COMPONENT(SoundSwitchLook)
public:
    engine::Ref<ui::Toggle> toggle;
    engine::Ref<ui::Image> face;
    engine::Ref<ui::Text> label;
    engine::Ref<ui::Text> note;

    void start() override { show(); }
    void update() override { show(); }

private:
    void show() {
        const auto* t = toggle.get();
        if (!t) return;
        const bool muted = t->isOn();
        if (auto* f = face.get()) f->color = muted ? kPanelLight : kGreen;
        if (auto* l = label.get()) {
            l->text = muted ? "SOUND OFF" : "SOUND ON";
            l->color = muted ? glm::vec4(0.75f, 0.78f, 0.85f, 1.0f) : kWhite;
        }
        if (auto* n = note.get()) n->color = muted ? glm::vec4(0.6f, 0.64f, 0.72f, 1.0f) : kWhite;
    }
};

// The bottom row's height: clear of the 50-unit banner the ads put along the
// bottom edge of the main menu.
constexpr float kBarY = 92.0f;

ui::Toggle& soundSwitch(engine::GameObject& parent, MainMenuListener& menu) {
    constexpr glm::vec2 kSize{190, 54};
    auto& t = toggle(parent, "musicToggle", {{0, 0}, {40, kBarY + 78}, kSize, {0, 0.5f}}, "", "MainMenuListener", "SoundOnOff",
                     [&menu](bool on) { menu.SoundOnOff(on); });
    auto& o = t.gameObject();
    auto& look = o.addComponent<SoundSwitchLook>();
    look.toggle = t.ref<ui::Toggle>();
    auto& face = image(o, "Face", {{0.5f, 0.5f}, {0, 0}, kSize});
    face.cornerRadius = 16.0f;
    look.face = face.ref<ui::Image>();
    auto& note = text(o, "Note", {{0, 0.5f}, {14, 0}, {34, kSize.y}, {0, 0.5f}}, "\xE2\x99\xAA", 30, kWhite,
                      ui::TextAlign::MiddleCenter, true);
    note.outline = true;
    look.note = note.ref<ui::Text>();
    auto& label = text(o, "State", {{0, 0.5f}, {52, 0}, {kSize.x - 60, kSize.y}, {0, 0.5f}}, "", 20, kWhite,
                       ui::TextAlign::MiddleLeft, true);
    label.outline = true;
    look.label = label.ref<ui::Text>();
    return t;
}

}  // namespace

static void buildMainMenu(engine::GameObject& root) {
    root.setTag("MainMenu");
    auto& menu = root.addComponent<MainMenuListener>();
    auto& world = root.world();

    // The fighter stands on a floor in front of the menu camera.
    auto& stage = world.create("Stage3D", &root);
    menu.ground = menuFloor(stage);
    menu.PlayerPostion = fighterAnchor(stage, "PlayerPostion", -1.0f, -1.5f, 1200.0f / 4.4f).ref();
    stage.addComponent<MenuPlayerController>().player = menu.PlayerPostion;

    auto& ui = world.create("Canvas", &root);
    canvas(ui, 0);

    // Title and name entry, top left.
    text(ui, "Title", {{0, 1}, {40, -120}, {560, 70}, {0, 0.5f}}, "IRON RING", 64, kGold, ui::TextAlign::MiddleLeft, true)
        .outline = true;
    text(ui, "NameCaption", {{0, 1}, {40, -180}, {300, 30}, {0, 0.5f}}, "FIGHTER NAME", 20, kMuted, ui::TextAlign::MiddleLeft);
    auto& name = inputField(ui, "playerName", {{0, 1}, {40, -222}, {360, 52}, {0, 0.5f}}, "Enter your name", 14);
    menu.playerName = name.ref<ui::InputField>();
    name.onEndEdit.bind("MainMenuListener", "LockInput", [&menu, &name](const std::string&) { menu.LockInput(name); });
    menu.PlayerAvatar = image(ui, "PlayerAvatar", {{0, 1}, {410, -222}, {52, 52}, {0, 0.5f}}).ref<ui::Image>();

    // The mode buttons, right side.
    auto& modes = panel(ui, "Modes", {{1, 0.5f}, {-40, 8}, {420, 470}, {1, 0.5f}});
    auto bind = [&](const char* name, float y, const char* label, const char* op, void (MainMenuListener::*fn)(), glm::vec4 color) {
        button(modes, name, {{0.5f, 1}, {0, y}, {360, 70}}, label, "MainMenuListener", op, [&menu, fn] { (menu.*fn)(); }, color, 30);
    };
    bind("QuickStart", -60, "CAREER", "quickStartButtonClicked", &MainMenuListener::quickStartButtonClicked, kAccent);
    bind("Knockout", -145, "KNOCKOUT", "GoToCareerModeScreen", &MainMenuListener::GoToCareerModeScreen, kAccentDark);
    bind("Endless", -230, "ENDLESS", "multiEnemiesButtonClicked", &MainMenuListener::multiEnemiesButtonClicked, kBlue);
    bind("EditPlayer", -315, "EDIT FIGHTER", "editPlayerButtonClicked", &MainMenuListener::editPlayerButtonClicked, kPanelLight);
    bind("Settings", -400, "OPTIONS", "settingButtonClicked", &MainMenuListener::settingButtonClicked, kPanelLight);
    menu.arrow = hintArrow(modes, "arrow", {{0.5f, 1}, {0, 2}, {60, 60}}).ref();

    // Small actions along the bottom, above the banner's strip.
    auto& bar = rect(ui, "BottomBar", {{0.5f, 0}, {0, kBarY}, {1200, 64}});
    auto small = [&](const char* name, float x, const char* label, const char* op, void (MainMenuListener::*fn)(), glm::vec4 color) -> ui::Button& {
        return button(bar, name, {{0, 0.5f}, {x, 0}, {170, 54}, {0, 0.5f}}, label, "MainMenuListener", op, [&menu, fn] { (menu.*fn)(); }, color, 20);
    };
    small("FreeCoins", 0, "FREE COINS", "WatchVideoAdsClicked", &MainMenuListener::WatchVideoAdsClicked, kGreen);
    small("RateUs", 185, "RATE US", "RateUsButtonClicked", &MainMenuListener::RateUsButtonClicked, kPanelLight);
    small("MoreGames", 370, "MORE GAMES", "moreGames", &MainMenuListener::moreGames, kPanelLight);
    small("Youtube", 555, "VIDEOS", "YoutubeLink", &MainMenuListener::YoutubeLink, kPanelLight);
    small("ClearAll", 740, "RESET", "clearAllClicked", &MainMenuListener::clearAllClicked, kPanelLight);
    small("Exit", 1030, "EXIT", "exitButton", &MainMenuListener::exitButton, kAccentDark).backKey = true;
    menu.musicToggle = soundSwitch(ui, menu).ref<ui::Toggle>();

    world.instantiate("SubMenus/MoreGamesSlidingMenu", &root);
}

void registerMainMenu(engine::Resources& r) { r.addTemplate("Menus/MainMenu", buildMainMenu); }

}  // namespace content
