// "SubMenus/MoreGamesSlidingMenu": the side panel of the maker's other games,
// tucked behind the left edge with only its knob showing.
#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "promotion/MoreGamesSlidingMenuManager.h"
#include "promotion/OpenUrlOnButtonClick.h"

namespace content {

using namespace kit;

namespace {

constexpr const char* kClass = "MoreGamesSlidingMenuManager";
constexpr float kPanelWidth = 334.0f;  // tucked away, it ends just off the left edge
constexpr float kPanelHeight = 520.0f;

// The knob's arrow points the way the panel will go.
class MoreGamesKnobArrow : public engine::Component {
    IR_COMPONENT(MoreGamesKnobArrow)
public:
    engine::Ref<MoreGamesSlidingMenuManager> menu;
    engine::Ref<ui::Text> arrow;
    void lateUpdate() override {
        if (menu && arrow) arrow->text = menu->isMenuOpen ? "\xE2\x97\x80" : "\xE2\x96\xB6";  // ◀ or ▶
    }
};

struct Game {
    const char* name;
    const char* title;
    const char* tagline;
    const char* package;
    glm::vec4 color;
};

// One of the maker's games: a bright icon with its initials, the name and a line about it.
void gameRow(engine::GameObject& parent, const Game& g, float y) {
    auto& row = rect(parent, g.name, {{0.5f, 1.0f}, {0, y}, {300, 96}});
    auto& open = row.addComponent<OpenUrlOnButtonClick>();
    open.androidURL = g.package;
    open.appleId = "";
    auto& back = row.addComponent<ui::Image>();
    back.color = kPanelLight;
    back.cornerRadius = 16;
    row.addComponent<ui::Button>().onClick.bind("OpenUrlOnButtonClick", "OnClick", [&open] { open.OnClick(); });
    auto& icon = image(row, "Icon", {{0.0f, 0.5f}, {50, 0}, {76, 76}}, g.color);
    icon.cornerRadius = 18;
    std::string initials;
    for (const char* c = g.title; *c; ++c)
        if (c == g.title || c[-1] == ' ' || c[-1] == '\n') initials += *c;
    text(icon.gameObject(), "Initials", {{0.5f, 0.5f}, {0, 0}, {76, 76}}, initials, 30, kWhite, ui::TextAlign::MiddleCenter, true)
        .outline = true;
    text(row, "Title", {{0.0f, 0.5f}, {100, 14}, {190, 34}, {0, 0.5f}}, g.title, 22, kWhite, ui::TextAlign::MiddleLeft, true);
    text(row, "Tagline", {{0.0f, 0.5f}, {100, -16}, {190, 26}, {0, 0.5f}}, g.tagline, 15, kMuted, ui::TextAlign::MiddleLeft);
}

void buildMoreGamesMenu(engine::GameObject& root) {
    canvas(root, 25);
    auto& menu = root.addComponent<MoreGamesSlidingMenuManager>();

    // The see-through layer behind the open panel; a tap on it closes the panel.
    auto& dim = fill(root, "TransparentBackground");
    dim.addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    auto& dimButton = dim.addComponent<ui::Button>();
    dimButton.onClick.bind(kClass, "closeSlidingMenu", [&menu] { menu.closeSlidingMenu(true); });
    dimButton.backKey = true;
    menu.transparentBackgroudImage = dim.ref();

    auto& slide = rect(root, "SlidingBackground", {{0.0f, 0.5f}, {MoreGamesSlidingMenuManager::kClosedX, 0},
                                                   {kPanelWidth, kPanelHeight}, {0.0f, 0.5f}});
    menu.slidingBackground = slide.ref();
    auto& body = panel(slide, "Panel", {{0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight}}, {0.05f, 0.07f, 0.12f, 0.97f}, 22);
    image(body, "Stripe", {{0.5f, 1.0f}, {0, -6}, {kPanelWidth - 40, 4}}, kAccent).cornerRadius = 2;
    text(body, "Title", {{0.5f, 1.0f}, {0, -44}, {300, 44}}, "MORE GAMES", 32, kGold, ui::TextAlign::MiddleCenter, true)
        .outline = true;
    text(body, "Subtitle", {{0.5f, 1.0f}, {0, -78}, {300, 24}}, "More fights from our studio", 15, kMuted);

    const Game games[] = {
        {"KickChamp", "Kick Champ", "Kickboxing title bouts", "com.ironring.kickboxchamp", {0.86f, 0.24f, 0.20f, 1.0f}},
        {"StreetRumble", "Street Rumble", "Brawls in the back alleys", "com.ironring.streetrumble", {0.22f, 0.46f, 0.90f, 1.0f}},
        {"SumoSlam", "Sumo Slam", "Heavyweight shoving", "com.ironring.sumoslam", {0.20f, 0.66f, 0.36f, 1.0f}},
    };
    for (int i = 0; i < 3; ++i) gameRow(body, games[i], -150.0f - 104.0f * static_cast<float>(i));

    // The two buttons that wait for the panel to arrive.
    auto& follow = button(body, "FacebookButton", {{0.5f, 0.0f}, {-76, 54}, {140, 56}}, "FOLLOW US", kClass,
                          "facebookButtonClicked", [&menu] { menu.facebookButtonClicked(); }, {0.23f, 0.35f, 0.60f, 1.0f}, 18);
    menu.facebookButton = follow.gameObject().ref();
    auto& rate = button(body, "RateUsButton", {{0.5f, 0.0f}, {76, 54}, {140, 56}}, "RATE US", kClass, "rateusButtonClicked",
                        [&menu] { menu.rateusButtonClicked(); }, kGreen, 18);
    menu.rateUsButton = rate.gameObject().ref();

    // The knob on the panel's right edge, which stays on screen when it is away.
    auto& knob = button(slide, "Knob", {{1.0f, 0.5f}, {24, 0}, {60, 120}}, "", kClass, "knobArrowButtonClicked",
                        [&menu] { menu.knobArrowButtonClicked(); }, kAccent);
    knob.getComponent<ui::Image>()->cornerRadius = 18;
    auto& arrow = text(knob.gameObject(), "Arrow", {{0.5f, 0.5f}, {3, 0}, {40, 40}}, "\xE2\x96\xB6", 26, kWhite,
                       ui::TextAlign::MiddleCenter, true);
    arrow.outline = true;
    auto& flip = root.addComponent<MoreGamesKnobArrow>();
    flip.menu = menu.ref<MoreGamesSlidingMenuManager>();
    flip.arrow = arrow.ref<ui::Text>();
}

}  // namespace

void registerMoreGamesMenu(engine::Resources& r) { r.addTemplate("SubMenus/MoreGamesSlidingMenu", buildMoreGamesMenu); }

}  // namespace content
