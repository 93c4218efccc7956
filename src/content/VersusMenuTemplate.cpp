// "SubMenus/VersusMenu" (and "SubMenus/VersusMenu3d", the same screen): the
// two fighters face off in 3D in the middle, each side's plate, bars and
// buttons beside them, the belt on its stand between them; and the coins
// dialog the upgrades open when the coins run short.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "menus/CoinsAlertDialog.h"
#include "menus/VersusMenuListener.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace content {

using namespace kit;

namespace {

// These are the menu's own bar colours, given as red, green, blue and alpha. Both sides use the
// same pair, so health and power look alike for the player and the opponent.
constexpr glm::vec4 kVersusBarBack{0.02f, 0.03f, 0.05f, 0.9f};
constexpr glm::vec4 kHealth{0.30f, 0.85f, 0.35f, 1.0f};
constexpr glm::vec4 kPower{0.25f, 0.65f, 1.0f, 1.0f};

// The corner radius is half the height, so a square box gives a disc: 20 by 20 gets a radius of
// 10. Pass equal width and height, or the coin becomes a rounded bar.
engine::GameObject& coin(engine::GameObject& parent, const std::string& name, const Box& box) {
    auto& c = image(parent, name, box, kGold);
    c.cornerRadius = box.size.y * 0.5f;
    return c.gameObject();
}

// A labelled bar: the caption and the number above, the fill below.
ui::Image& statBar(engine::GameObject& side, const char* name, const char* caption, float y, glm::vec4 color,
                   bool fromRight, engine::Ref<ui::Text>& value) {
    // Caption and number share one 336-wide box and stay apart by aligning to opposite ends. On
    // the mirrored side the ends swap, which puts the opponent's caption at the right.
    const auto captionAlign = fromRight ? ui::TextAlign::MiddleRight : ui::TextAlign::MiddleLeft;
    const auto valueAlign = fromRight ? ui::TextAlign::MiddleLeft : ui::TextAlign::MiddleRight;
    text(side, std::string(name) + "Caption", {{0.5f, 1}, {0, y}, {336, 28}}, caption, 22, kWhite, captionAlign, true);
    // The reference goes back through the out parameter so the menu can rewrite the number later;
    // "0" stands there until it does.
    value = text(side, std::string(name) + "Value", {{0.5f, 1}, {0, y}, {336, 28}}, "0", 22, kGold, valueAlign, true)
                .ref<ui::Text>();
    // The frame is 8 units wider and taller than the fill at the same position, so it shows as a
    // dark border around it. Change the two sizes together. With y at -122, both sit at -156.
    panel(side, std::string(name) + "Frame", {{0.5f, 1}, {0, y - 34}, {344, 26}}, kVersusBarBack, 7);
    auto& bar = image(side, name, {{0.5f, 1}, {0, y - 34}, {336, 18}}, color);
    bar.cornerRadius = 5;
    // The opponent's fill is anchored at its right end, so the two sides' bars are mirror images.
    bar.fillFromRight = fromRight;
    return bar;
}

// A fighter's plate: small portrait and name in bold, with a caption above.
void namePlate(engine::GameObject& side, const char* caption, bool right, engine::Ref<ui::Text>& name,
               engine::Ref<ui::Image>& picture) {
    auto& plate = panel(side, "Plate", {{0.5f, 1}, {0, -16}, {352, 84}, {0.5f, 1}}, kPanelLight, 14);
    // The portrait goes to the plate's outer end. Its 70-wide frame reaches 134 + 35 = 169 of the
    // plate's 176 half-width, leaving the same 7 units that remain above and below it in the
    // 84-high plate.
    const float px = right ? 134.0f : -134.0f;
    panel(plate, "PictureFrame", {{0.5f, 0.5f}, {px, 0}, {70, 70}}, right ? kAccentDark : kAccent, 12);
    picture = image(plate, "Picture", {{0.5f, 0.5f}, {px, 0}, {62, 62}}).ref<ui::Image>();
    const auto align = right ? ui::TextAlign::MiddleRight : ui::TextAlign::MiddleLeft;
    // The text shifts away from the portrait. On the left plate the 250-wide box runs from 42 -
    // 125 = -83 to 167, which clears the picture frame's inner edge at -99.
    const float tx = right ? -42.0f : 42.0f;
    text(plate, "Caption", {{0.5f, 0.5f}, {tx, 22}, {250, 22}}, caption, 16, kMuted, align);
    // The object's name depends on the side, and the text stays empty until the menu fills it
    // through the reference returned below.
    auto& n = text(plate, right ? "player2Name" : "player1Name", {{0.5f, 0.5f}, {tx, -8}, {250, 40}}, "", 30, kWhite,
                   align, true);
    n.outline = true;
    name = n.ref<ui::Text>();
}

// An upgrade button: what it raises and its price in coins.
void upgradeButton(engine::GameObject& side, const char* name, float x, const char* label, int price, const char* op,
                   VersusMenuListener& menu, void (VersusMenuListener::*fn)(), glm::vec4 color) {
    // The button's own label is left empty because its content is added as children: a title
    // above, the coin and price below. The click handler keeps a reference to the menu, so the
    // menu component has to live as long as the button; both belong to the same root.
    auto& b = button(side, name, {{0.5f, 0}, {x, 18}, {166, 70}, {0.5f, 0}}, "", "VersusMenuListener", op,
                     [&menu, fn] { (menu.*fn)(); }, color);
    auto& t = text(b.gameObject(), "Label", {{0.5f, 0.5f}, {0, 12}, {160, 30}}, label, 24, kWhite,
                   ui::TextAlign::MiddleCenter, true);
    t.outline = true;
    coin(b.gameObject(), "Coin", {{0.5f, 0.5f}, {-26, -16}, {20, 20}});
    // The price is for display. Nothing here takes coins; a click just calls the menu's method.
    text(b.gameObject(), "Price", {{0.5f, 0.5f}, {22, -16}, {60, 24}}, std::to_string(price), 20, kGold,
         ui::TextAlign::MiddleLeft, true);
}

// A karate belt tied in a knot, on a dark stand; the band, knot and tails
// are tagged "Belt" so the menu colours them with the player's rank.
void beltStand(engine::GameObject& stage) {
    auto& world = stage.world();
    // Builds one mesh object under the given parent. Position and angles are local to that parent,
    // so parts hung on the band follow it when it moves.
    auto part = [&world](engine::GameObject& parent, const char* name, std::shared_ptr<render::Mesh> mesh, glm::vec3 at,
                         glm::vec3 degrees, glm::vec4 color, bool belt) -> engine::GameObject& {
        auto& o = world.create(name, &parent);
        o.transform().localPosition = at;
        o.transform().setLocalEulerAngles(degrees);
        auto& r = o.addComponent<render::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.material().color = color;
        // The plinth and its trim stay untagged, which keeps them out of the rank colouring.
        if (belt) o.setTag("Belt");
        return o;
    };
    auto& stand = world.create("BeltStand", &stage);
    stand.transform().localPosition = {0.0f, -1.6f, -14.0f};
    const glm::vec4 dark{0.07f, 0.08f, 0.11f, 1.0f}, gold{0.95f, 0.75f, 0.2f, 1.0f};
    // The box is centred on its position, so a height of 1.0 at y 0.5 puts its base on the stand's
    // origin. The trim is then centred on the top edge at 1.0.
    part(stand, "Plinth", render::Mesh::box({3.2f, 1.0f, 1.1f}), {0, 0.5f, 0}, {}, dark, false);
    part(stand, "PlinthTrim", render::Mesh::box({3.3f, 0.1f, 1.2f}), {0, 1.0f, 0}, {}, gold, false);
    const glm::vec4 white{1, 1, 1, 1};
    // The band floats above the plinth with room for the tails. The lowest tail corner is about
    // 1.02 below the band's centre, so at 2.25 it ends near 1.23, above the trim's top at 1.05.
    auto& band = part(stand, "Belt", render::Mesh::box({3.0f, 0.34f, 0.12f}), {0, 2.25f, 0}, {}, white, true);
    // The knot reaches z -0.18 against the band's -0.06, so it stands out from the band on that
    // side instead of being buried in it.
    part(band, "Knot", render::Mesh::box({0.44f, 0.46f, 0.2f}), {0, 0, -0.08f}, {0, 0, 8}, white, true);
    part(band, "TailLeft", render::Mesh::box({0.26f, 0.9f, 0.1f}), {-0.16f, -0.52f, -0.12f}, {0, 0, -9}, white, true);
    part(band, "TailRight", render::Mesh::box({0.26f, 0.9f, 0.1f}), {0.18f, -0.55f, -0.13f}, {0, 0, 12}, white, true);
}

void buildVersusMenu(engine::GameObject& root) {
    // The listener is added before the widgets because the code below stores references in it and
    // the button handlers capture it.
    auto& menu = root.addComponent<VersusMenuListener>();
    auto& world = root.world();

    // The floor the two fighters stand on, with a pool of light under each.
    auto& stage = world.create("Stage3D", &root);
    menu.ground = menuFloor(stage);
    // The sign of x picks the object name and the tint: orange on the left, red on the right.
    for (float x : {-2.5f, 2.5f}) {
        auto& spot = world.create(x < 0 ? "SpotLeft" : "SpotRight", &stage);
        spot.transform().localPosition = {x, -1.49f, -10.0f};
        auto& r = spot.addComponent<render::MeshRenderer>();
        r.mesh = render::Mesh::cylinder(2.2f, 0.01f, 32);
        auto& m = r.material();
        m.color = x < 0 ? glm::vec4(1.0f, 0.7f, 0.3f, 0.35f) : glm::vec4(1.0f, 0.35f, 0.25f, 0.35f);
        m.unlit = true;
        // The tint's alpha of 0.35 needs blending for the floor to show through the disc.
        m.transparent = true;
    }
    beltStand(stage);

    auto& ui = world.create("Canvas", &root);
    canvas(ui, 0);

    auto& vs = text(ui, "Versus", {{0.5f, 0}, {0, 296}, {200, 100}}, "VS", 88, kAccent, ui::TextAlign::MiddleCenter, true);
    vs.outline = true;

    // The player's side.
    auto& mine = panel(ui, "PlayerPanel", {{0, 1}, {28, -96}, {380, 396}, {0, 1}}, kPanel, 18);
    namePlate(mine, "YOUR FIGHTER", false, menu.player1Name, menu.player1Picture);
    // Each call fills two fields of the menu: the number through the last argument and the fill
    // image through the returned reference.
    menu.ownhealth = statBar(mine, "ownhealth", "HEALTH", -122, kHealth, false, menu.ownHealthValue).ref<ui::Image>();
    menu.ownGauge = statBar(mine, "ownGauge", "POWER", -196, kPower, false, menu.ownGaugeValue).ref<ui::Image>();
    text(mine, "UpgradeCaption", {{0.5f, 0}, {0, 104}, {340, 26}}, "PERMANENT UPGRADES", 18, kMuted);
    // At -88 and 88, the two 166-wide buttons leave a gap of 10 between them and fit inside the
    // 380-wide panel.
    upgradeButton(mine, "AddHealth", -88, "+HEALTH", VersusMenuListener::kHealthPrice, "addHealth", menu,
                  &VersusMenuListener::addHealth, kGreen);
    upgradeButton(mine, "AddPower", 88, "+POWER", VersusMenuListener::kPowerPrice, "addPower", menu,
                  &VersusMenuListener::addPower, kBlue);

    // The opponent's side, mirrored, with the arrows that change the opponent.
    auto& theirs = panel(ui, "OpponentPanel", {{1, 1}, {-28, -96}, {380, 396}, {1, 1}}, kPanel, 18);
    namePlate(theirs, "OPPONENT", true, menu.player2Name, menu.player2Picture);
    menu.enemyHealth = statBar(theirs, "enemyHealth", "HEALTH", -122, kHealth, true, menu.enemyHealthValue).ref<ui::Image>();
    menu.enemyGauge = statBar(theirs, "enemyGauge", "POWER", -196, kPower, true, menu.enemyGaugeValue).ref<ui::Image>();
    auto& title = text(theirs, "instructionText", {{0.5f, 0}, {0, 104}, {340, 30}}, "NEXT BOUT", 24, kGold,
                       ui::TextAlign::MiddleCenter, true);
    menu.instructionText = title.ref<ui::Text>();
    auto& stake = panel(theirs, "Stake", {{0.5f, 0}, {0, 18}, {340, 70}, {0.5f, 0}}, kPanelLight, 14);
    menu.stakeLabel = text(stake, "stakeLabel", {{0.5f, 0.5f}, {0, 0}, {330, 60}}, "", 28, kWhite,
                           ui::TextAlign::MiddleCenter, true).ref<ui::Text>();
    // The arrows take exactly the same rectangle as the stake plate, so showing both would draw
    // one over the other. The menu gets a reference to each below and can switch between them.
    auto& arrows = rect(theirs, "opponentArrows", {{0.5f, 0}, {0, 18}, {340, 70}, {0.5f, 0}});
    // The caption fits the space between the arrows: 340 - 2 * 120 = 100.
    text(arrows, "Caption", {{0.5f, 0.5f}, {0, 0}, {100, 30}}, "CHANGE", 18, kMuted);
    button(arrows, "Previous", {{0, 0}, {0, 0}, {120, 70}, {0, 0}}, "\xE2\x97\x80", "VersusMenuListener",
           "changeEnemyIndexDown", [&menu] { menu.changeEnemyIndexDown(); }, kPanelLight, 34);
    button(arrows, "Next", {{1, 0}, {0, 0}, {120, 70}, {1, 0}}, "\xE2\x96\xB6", "VersusMenuListener",
           "changeEnemyIndexUp", [&menu] { menu.changeEnemyIndexUp(); }, kPanelLight, 34);
    menu.stake = stake.ref();
    menu.opponentArrows = arrows.ref();

    // Along the bottom: the belt's caption and the way into the bout. Back is
    // the header's, which this menu shows.
    // The belt's caption sits on the front of its stand.
    auto& belt = text(ui, "beltLabel", {{0.5f, 0}, {0, 58}, {200, 40}}, "BELT 1", 28, kGold, ui::TextAlign::MiddleCenter, true);
    belt.outline = true;
    menu.beltLabel = belt.ref<ui::Text>();
    button(ui, "NextMatch", {{1, 0}, {-28, 28}, {380, 100}, {1, 0}}, "NEXT MATCH", "VersusMenuListener",
           "nextMatchButtonClicked", [&menu] { menu.nextMatchButtonClicked(); }, kAccent, 44);
    // The x offset is the middle of the button above, -28 - 380 / 2 = -218, and 136 is just over
    // its top edge at 128. Move the arrow whenever the button moves or changes size.
    menu.arrow = hintArrow(ui, "arrow", {{1, 0}, {-218, 136}, {64, 64}}).ref();
}

void buildCoinsAlertDialog(engine::GameObject& root) {
    auto& dialog = root.addComponent<CoinsAlertDialog>();
    canvas(root, 40);
    shade(root);
    auto& box = dialogBody(root, "Panel", {620, 360}, "NOT ENOUGH COINS");
    text(box, "Body", {{0.5f, 0.5f}, {0, 38}, {580, 34}}, "You need more coins:", 26, kMuted);
    // The coin ends at -26 and the number's box starts at 42 - 60 = -18. The number is
    // left-aligned, so it stays beside the coin whatever its length.
    coin(box, "Coin", {{0.5f, 0.5f}, {-46, -12}, {40, 40}});
    dialog.requiredCoinsLabel = text(box, "requiredCoinsLabel", {{0.5f, 0.5f}, {42, -12}, {120, 52}}, "0", 44, kGold,
                                     ui::TextAlign::MiddleLeft, true).ref<ui::Text>();
    button(box, "WatchVideo", {{0.5f, 0}, {-130, 44}, {260, 74}}, "WATCH VIDEO", "CoinsAlertDialog",
           "WatchVideoAdsClicked", [&dialog] { dialog.WatchVideoAdsClicked(); }, ButtonRole::Primary, 28);
    // This button also carries the back key flag, so going back closes the dialog and does not
    // start a video.
    button(box, "Close", {{0.5f, 0}, {150, 44}, {200, 74}}, "CLOSE", "CoinsAlertDialog", "exitButton",
           [&dialog] { dialog.exitButton(); }, ButtonRole::Close, 28)
        .backKey = true;
}

}  // namespace

// Both menu names share one builder, so a change to it shows under either name.
void registerVersusMenu(engine::Resources& r) {
    r.addTemplate("SubMenus/VersusMenu", buildVersusMenu);
    r.addTemplate("SubMenus/VersusMenu3d", buildVersusMenu);
    r.addTemplate(CoinsAlertDialog::kTemplate, buildCoinsAlertDialog);
}

}  // namespace content
