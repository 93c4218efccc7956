// The knockout mode's screens: the ladder "Menus/SuddenDeathTournament", the
// run's end summary "SubMenus/KnockoutEndSummary", the result dialog
// "SubMenus/KnockoutDialog", and the endless run's summary
// "SubMenus/InfiniteEndMenu".
#include <cmath>
#include <memory>
#include <vector>

#include "content/UiKit.h"
#include "modes/InfiniteEndDialog.h"
#include "modes/KnockoutManager.h"
#include "modes/KnockoutSummaryManager.h"
#include "modes/SuddenDeathTournamentScript.h"
#include "platform/engine/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "state/GameConstants.h"

namespace content {

using namespace kit;

namespace {

using Rung = SuddenDeathTournamentScript::Rung;

// Used both to register the font and to load it, so the two cannot drift apart; the backdrop's key
// works the same way.
constexpr const char* kBloodyFont = "Fonts/Bloody";
constexpr const char* kKnockoutBackdrop = "Textures/KnockoutBackdrop";
// Marks what is beaten: the strike through a rival's name and the rung's pip in the progress row.
constexpr glm::vec4 kBlood{0.80f, 0.08f, 0.08f, 1.0f};
constexpr glm::vec4 kSteel{0.55f, 0.58f, 0.66f, 1.0f};

// Makes an image breathe, on unscaled time: the current rung's glow.
class Pulse : public engine::Component {
    IR_COMPONENT(Pulse)
public:
    // The peak of the pulse; the glow never gets brighter than this.
    float baseAlpha = 1.0f;
    void update() override {
        if (auto* image = getComponent<ui::Image>()) {
            // Kept as a double through the sine, since a float would lose precision as the running
            // time grows.
            const double t = engine().time().unscaledTime();
            // The factor swings between 0.10 and 1.0, so the glow dims but does not vanish. One
            // breath takes 2π / 4, about 1.6 seconds. Alpha alone is written; the image keeps its
            // colour.
            image->color.a = baseAlpha * (0.55f + 0.45f * static_cast<float>(std::sin(t * 4.0)));
        }
    }
};

// Lines up its active children in a centred row: a dialog whose script hides
// one of its buttons keeps the other in the middle.
class CentredRow : public engine::Component {
    IR_COMPONENT(CentredRow)
public:
    // The gap between neighbours, not at the ends of the row.
    float spacing = 30.0f;
    // Runs after the ordinary updates, so a button hidden by a script in this frame is already
    // left out. The row is worked out afresh each frame and needs no signal that something
    // changed.
    void lateUpdate() override {
        std::vector<ui::RectTransform*> shown;
        float width = 0.0f;
        for (const auto& child : gameObject().children())
            if (auto* rt = child->getComponent<ui::RectTransform>(); rt && child->activeSelf()) {
                shown.push_back(rt);
                width += rt->sizeDelta.x;
            }
        // Needed before the next line: size() is unsigned, and 0 - 1 would wrap to a huge number.
        if (shown.empty()) return;
        // The left end of the row, measured from the centre. Two buttons of 240 with a gap of 30
        // make 510, so x = -255 and the centres fall at -135 and 135. With one button left, x =
        // -120 and its centre is 0.
        float x = -(width + spacing * static_cast<float>(shown.size() - 1)) * 0.5f;
        for (auto* rt : shown) {
            // Sets x alone, so each child keeps its height. The sum holds for children anchored at
            // the row's centre with a centred pivot, as the result dialog's buttons are.
            rt->anchoredPosition.x = x + rt->sizeDelta.x * 0.5f;
            x += rt->sizeDelta.x + spacing;
        }
    }
};

// The ring at night: a crimson glow over the ladder fading into the dark,
// with the ring's ropes running across.
std::shared_ptr<render::Texture> backdrop() {
    const int w = 320, h = 180;
    auto t = render::Texture::solid(w, h, 0xff000000u, "knockout backdrop");
    t->repeat = false;
    t->mipmaps = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;  // v = 0 at the top
            // The ground colour: dark red at the top, turning to near-black blue at the bottom.
            glm::vec3 c = glm::mix(glm::vec3(0.20f, 0.03f, 0.05f), glm::vec3(0.03f, 0.03f, 0.06f), v);
            // The glow is centred right of the middle, where the ladder stands. The factor 1.6
            // makes up for most of the picture's greater width, so the glow comes out nearly
            // round.
            const float dx = (u - 0.72f) * 1.6f, dy = v - 0.45f;
            c += glm::vec3(0.42f, 0.10f, 0.08f) * std::exp(-(dx * dx + dy * dy) * 5.0f);
            for (float rope : {0.30f, 0.52f, 0.74f}) {
                // Distance from a slightly slanted line: each rope is 0.025 higher at the left
                // edge than in the middle and as much lower at the right.
                const float d = std::abs(v - rope - 0.05f * (u - 0.5f));
                // The half thickness of 0.008 is about 1.4 of the 180 rows. The rope's colour is
                // strongest on its line, at 0.55, and fades to nothing at that distance, which
                // keeps the slant free of hard steps.
                if (d < 0.008f) c = glm::mix(c, glm::vec3(0.45f, 0.08f, 0.08f), 0.55f * (1.0f - d / 0.008f));
            }
            // Darkens the left and right sides only, to 0.55 of their brightness at the very edge.
            // It comes after the glow and ropes so that they fade out as well.
            c *= 1.0f - 0.45f * std::pow(std::abs(u - 0.5f) * 2.0f, 3.0f);  // vignette
            auto* p = &t->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
            p[3] = 255;
        }
    return t;
}

// A rung's parts that change with what it shows.
struct RungParts {
    // Plain pointers into the ladder's objects: they own nothing and hold good only while the
    // ladder exists. The rank and status texts are missing because the menu's script has its own
    // references to them.
    ui::Image* plate = nullptr;
    ui::Image* portrait = nullptr;
    ui::Text* name = nullptr;
    engine::GameObject* glow = nullptr;
    engine::GameObject* strike = nullptr;
    engine::GameObject* shade = nullptr;
    engine::GameObject* marker = nullptr;
};

// The card of the next rival, left of the ladder.
struct RivalCard {
    ui::Image* portrait = nullptr;
    ui::Text* name = nullptr;
    ui::Text* caption = nullptr;
    // Lies outside the card but is kept here because it changes along with it once the ladder is
    // cleared.
    ui::Text* nextLabel = nullptr;  // the next button's label
    std::vector<ui::Image*> pips;   // the run at a glance, one per rung
};

// Builds one rung and files its parts in two places: the texts the script writes go into the
// menu's lists, the parts that change with the rung's state into parts. The lists grow by
// appending, so rungs must be built in order from 0 for an index to mean the same rung in each.
engine::GameObject& buildRung(engine::GameObject& ladder, SuddenDeathTournamentScript& menu, int i, RungParts& parts) {
    auto& e = ladder.world().engine();
    // Rungs count upward from the bottom: rung 0 is centred at 38, rung 1 at 110. With a height of
    // 60 the step of 72 leaves a gap of 12.
    const float y = 38.0f + 72.0f * static_cast<float>(i);
    auto& rung = rect(ladder, "Rung" + std::to_string(i), {{0.5f, 0}, {0, y}, {560, 60}});
    menu.Players.push_back(rung.ref());

    // Built before the plate so that it lies behind it. Being 20 wider and 18 higher, it shows as
    // a border of 10 at the sides and 9 above and below.
    auto& glow = panel(rung, "Glow", {{0.5f, 0.5f}, {0, 0}, {580, 78}}, kGold, 22);
    glow.addComponent<Pulse>();
    parts.glow = &glow;
    auto& plate = panel(rung, "Plate", {{0.5f, 0.5f}, {0, 0}, {560, 60}}, kPanelLight, 16);
    parts.plate = plate.getComponent<ui::Image>();

    // The rank: 1 is the top of the ladder.
    panel(plate, "RankBadge", {{0, 0.5f}, {34, 0}, {46, 46}}, {0.0f, 0.0f, 0.0f, 0.45f}, 23);
    auto& rank = text(plate, "playerRank", {{0, 0.5f}, {34, 0}, {46, 46}}, "", 24, kGold, ui::TextAlign::MiddleCenter, true);
    menu.playerRank.push_back(rank.ref<ui::Text>());

    auto& portrait = image(plate, "Portrait", {{0, 0.5f}, {96, 0}, {50, 50}});
    // A first face by position, portrait 1 for rung 0. The onRungShown callback replaces it with
    // the rival the menu names for the rung.
    portrait.sprite = e.resources().load<render::Texture>("CharacterPortrait/" + std::to_string(i + 1));
    portrait.cornerRadius = 10;
    parts.portrait = &portrait;
    // Has the same place, size and corners as the portrait, so it dims the face and nothing else.
    parts.shade = &panel(plate, "Shade", {{0, 0.5f}, {96, 0}, {50, 50}}, {0.02f, 0.02f, 0.04f, 0.7f}, 10);

    auto& name = text(plate, "playerName", {{0, 0.5f}, {134, 0}, {250, 44}, {0, 0.5f}}, "", 26, kWhite,
                      ui::TextAlign::MiddleLeft, true);
    menu.playerNames.push_back(name.ref<ui::Text>());
    parts.name = &name;
    // Has a fixed length of 236 from just left of the name, whatever the name's own length.
    parts.strike = &panel(plate, "Strike", {{0, 0.5f}, {130, 0}, {236, 5}, {0, 0.5f}}, kBlood, 2);

    panel(plate, "StatusPill", {{1, 0.5f}, {-84, 0}, {140, 44}}, {0.0f, 0.0f, 0.0f, 0.5f}, 22);
    auto& status = text(plate, "playerstatus", {{1, 0.5f}, {-84, 0}, {140, 44}}, "Locked", 18, kWhite,
                        ui::TextAlign::MiddleCenter, true);
    status.outline = true;
    menu.playerstatus.push_back(status.ref<ui::Text>());

    // "You are here": an arrow left of the current rung.
    auto& marker = text(rung, "Marker", {{0, 0.5f}, {-34, 0}, {44, 44}}, "\xE2\x96\xB6", 40, kGold);  // a right-pointing triangle
    marker.outline = true;
    parts.marker = &marker.gameObject();
    return rung;
}

// Sets each changing part on each call, on or off, so a rung can go from any state to any other
// without traces of the old one. Glow and marker go with Next, the strike with Beaten, the shade
// with Locked.
void showRung(const RungParts& parts, Rung shown) {
    parts.glow->setActive(shown == Rung::Next);
    parts.marker->setActive(shown == Rung::Next);
    parts.strike->setActive(shown == Rung::Beaten);
    parts.shade->setActive(shown == Rung::Locked);
    // There is no default case: a new state would keep the colours of the previous one until it
    // gets a case here.
    switch (shown) {
        case Rung::Beaten:
            parts.plate->color = {0.30f, 0.05f, 0.06f, 0.95f};
            parts.name->color = {0.80f, 0.62f, 0.62f, 1.0f};
            break;
        case Rung::Next:
            parts.plate->color = {0.20f, 0.25f, 0.38f, 1.0f};
            parts.name->color = kWhite;
            break;
        case Rung::Locked:
            parts.plate->color = {0.07f, 0.08f, 0.11f, 0.92f};
            parts.name->color = {0.52f, 0.55f, 0.62f, 1.0f};
            break;
    }
}

void buildLadder(engine::GameObject& root) {
    auto& menu = root.addComponent<SuddenDeathTournamentScript>();
    auto& e = root.world().engine();
    // Handed to the script rather than used here; the texts built below do not set it.
    menu.bloodyFonts = e.resources().load<ui::Font>(kBloodyFont);
    // Order 0, the lowest used by these screens: the ladder is a menu in its own right, while the
    // dialogs below open at 40 and 95.
    canvas(root, 0);
    auto& back = image(root, "Backdrop", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    back.sprite = e.resources().load<render::Texture>(kKnockoutBackdrop);
    // Makes the backdrop follow the size of its parent, so the 1280 by 720 given above is just a
    // starting size.
    back.gameObject().getComponent<ui::RectTransform>()->stretch();

    // The tower of rungs, right: rung 0 at the bottom, the champion at the top.
    auto& ladder = rect(root, "Ladder", {{1, 0.5f}, {-40, -44}, {640, 620}, {1, 0.5f}});
    // The rails are built before the rungs and stand just outside them: a rail covers 285 to 299
    // from the centre, a plate ends at 280.
    for (float x : {-292.0f, 292.0f}) {
        panel(ladder, x < 0 ? "RailLeft" : "RailRight", {{0.5f, 0}, {x, 310}, {14, 600}}, kSteel, 7);
    }
    // Given its full size at once, so the elements buildRung fills do not move. It is shared
    // because the callback below still needs it after this function has returned.
    auto rungs = std::make_shared<std::vector<RungParts>>(SuddenDeathTournamentScript::kLadderHeight);
    for (int i = 0; i < SuddenDeathTournamentScript::kLadderHeight; ++i) buildRung(ladder, menu, i, (*rungs)[static_cast<std::size_t>(i)]);
    // Sits 58 above the centre of the top rung (72 - 14) and moves up by itself if the ladder gets
    // more rungs.
    auto& crown = text(ladder, "Champion", {{0.5f, 0}, {0, 38.0f + 72.0f * SuddenDeathTournamentScript::kLadderHeight - 14.0f}, {400, 30}},
                       "\xE2\x99\x9B  CHAMPION  \xE2\x99\x9B", 22, kGold, ui::TextAlign::MiddleCenter, true);  // two crowns
    crown.outline = true;

    // The run so far and the next rival, left.
    auto& info = panel(root, "Info", {{0, 0.5f}, {40, -44}, {520, 600}, {0, 0.5f}}, kPanel, 22);
    auto& title = text(info, "Title", {{0.5f, 1}, {0, -48}, {500, 60}}, "KNOCKOUT LADDER", 44, kGold,
                       ui::TextAlign::MiddleCenter, true);
    title.outline = true;
    menu.message = text(info, "message", {{0.5f, 1}, {0, -118}, {470, 70}}, "", 24, kWhite).ref<ui::Text>();

    // The corner radius is half the side, which turns the square into a disc; the ring inside it
    // does the same with 64 of 128.
    panel(info, "KOBadge", {{0, 1}, {110, -250}, {150, 150}}, {0.45f, 0.05f, 0.06f, 1.0f}, 75);
    panel(info, "KOBadgeRing", {{0, 1}, {110, -250}, {128, 128}}, {0.0f, 0.0f, 0.0f, 0.35f}, 64);
    auto& count = text(info, "totalKOTeamsLabel", {{0, 1}, {110, -244}, {128, 80}}, "0", 64, kWhite,
                       ui::TextAlign::MiddleCenter, true);
    count.outline = true;
    menu.totalKOTeamsLabel = count.ref<ui::Text>();
    text(info, "OfRungs", {{0, 1}, {110, -290}, {128, 24}}, "OF " + std::to_string(SuddenDeathTournamentScript::kLadderHeight),
         16, kMuted, ui::TextAlign::MiddleCenter, true);
    text(info, "KOCaption", {{0, 1}, {110, -346}, {200, 30}}, "KNOCKED OUT", 22, kMuted, ui::TextAlign::MiddleCenter, true);

    auto card = std::make_shared<RivalCard>();
    auto& rival = panel(info, "NextRival", {{0, 1}, {360, -268}, {260, 220}}, kPanelLight, 18);
    card->caption = &text(rival, "Caption", {{0.5f, 1}, {0, -22}, {240, 30}}, "NEXT RIVAL", 20, kMuted,
                          ui::TextAlign::MiddleCenter, true);
    card->portrait = &image(rival, "Portrait", {{0.5f, 0.5f}, {0, 6}, {110, 110}});
    card->portrait->cornerRadius = 16;
    // Fully transparent until a rival is known, so that the image does not show as a blank square.
    // The callback makes it visible by setting it to white.
    card->portrait->color = {1, 1, 1, 0};
    card->name = &text(rival, "Name", {{0.5f, 0}, {0, 28}, {240, 36}}, "", 26, kWhite, ui::TextAlign::MiddleCenter, true);

    // The run at a glance: one pip per rung, bottom rung first.
    auto& pips = rect(info, "Progress", {{0.5f, 1}, {0, -418}, {460, 34}});
    for (int i = 0; i < SuddenDeathTournamentScript::kLadderHeight; ++i) {
        // Centres the row for any number of rungs: with five, the pips would stand at -112, -56,
        // 0, 56 and 112. Each is 44 wide, which leaves gaps of 12.
        const float x = (static_cast<float>(i) - (SuddenDeathTournamentScript::kLadderHeight - 1) * 0.5f) * 56.0f;
        card->pips.push_back(&image(pips, "Pip" + std::to_string(i), {{0.5f, 0.5f}, {x, 0}, {44, 26}}, kPanelLight));
        card->pips.back()->cornerRadius = 13;
    }
    auto& prize = rect(info, "Prize", {{0.5f, 1}, {0, -466}, {460, 36}});
    image(prize, "CoinIcon", {{0.5f, 0.5f}, {-128, 0}, {28, 28}}, kGold).cornerRadius = 14;
    // The amount is fixed text, not read from the reward itself, so the two must be changed
    // together.
    text(prize, "Caption", {{0.5f, 0.5f}, {18, 0}, {260, 36}}, "+20 COINS A WIN", 24, kGold, ui::TextAlign::MiddleCenter, true);

    auto& fight = button(info, "Next", {{0.5f, 0}, {80, 64}, {300, 84}}, "FIGHT!", "SuddenDeathTournamentScript",
                         "nextButtonClicked", [&menu] { menu.nextButtonClicked(); }, kAccent, 38);
    // Relies on the kit's button giving its text the name Label. The result is used straight away,
    // so a new name there must be carried over here.
    card->nextLabel = fight.gameObject().findInDescendants("Label")->getComponent<ui::Text>();
    button(info, "Back", {{0.5f, 0}, {-170, 64}, {150, 70}}, "BACK", "SuddenDeathTournamentScript", "backButtonClicked",
           [&menu] { menu.backButtonClicked(); }, kPanelLight, 26);

    // Paints rung j whenever the script reports its state and keeps the card and pips in step. The
    // menu is captured by reference because it holds the callback itself; rungs and card are
    // captured as shared pointers, so they live as long as the callback does.
    menu.onRungShown = [&menu, rungs, card](int j, Rung shown) {
        const auto slot = static_cast<std::size_t>(j);
        // Also catches a negative j, which the cast turns into a huge number.
        if (slot >= rungs->size()) return;
        showRung((*rungs)[slot], shown);
        // The face of whoever the rung names: a stand-in shows as itself.
        (*rungs)[slot].portrait->sprite =
            menu.engine().resources().load<render::Texture>("CharacterPortrait/" + std::to_string(menu.opponentOnRung(j)));
        if (slot < card->pips.size())
            card->pips[slot]->color = shown == Rung::Beaten ? kBlood : shown == Rung::Next ? kGold : kPanelLight;
        if (shown == Rung::Next) {
            card->caption->text = "NEXT RIVAL";
            // Copied from the rung's own label, so the script must write the name before it
            // reports the rung.
            card->name->text = (*rungs)[slot].name->text;
            card->portrait->sprite = menu.engine().resources().load<render::Texture>("CharacterPortrait/" + std::to_string(menu.opponentOnRung(j)));
            card->portrait->color = kWhite;
        } else if (shown == Rung::Beaten && j + 1 == static_cast<int>(rungs->size())) {
            // Every rival is down: the card crowns the player and the button offers a new run.
            card->caption->text = "LADDER CLEARED";
            card->name->text = "CHAMPION!";
            card->name->color = kGold;
            card->portrait->sprite = menu.engine().resources().load<render::Texture>(
                "CharacterAvatar/" + std::to_string(GameConstants::getCurrentPlayer() - 13));
            card->portrait->color = kWhite;
            // Changes the wording alone; the button still calls nextButtonClicked, and it is for
            // the script to tell the two cases apart.
            card->nextLabel->text = "NEW RUN";
        }
    };
}

// A dialog's frame: a dimmed screen and a panel with a title ribbon.
engine::GameObject& dialogFrame(engine::GameObject& root, int order, glm::vec2 size, const std::string& title,
                                glm::vec4 ribbon) {
    // The order decides what the dialog covers: the callers pass 40 for the result dialog and 95
    // for the two summaries.
    canvas(root, order);
    shade(root);
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, -10}, size}, kDialogFill, 24);
    // Centred on the panel's top edge, so half of its height of 70 stands above the panel. Content
    // placed in the box should leave the topmost 35 free.
    auto& band = panel(box, "Ribbon", {{0.5f, 1}, {0, 0}, {size.x - 40.0f, 70}}, ribbon, 18);
    auto& t = text(band, "Title", {{0.5f, 0.5f}, {0, 0}, {size.x - 60.0f, 60}}, title, 34, kWhite, ui::TextAlign::MiddleCenter, true);
    t.outline = true;
    return box;
}

void buildEndSummary(engine::GameObject& root) {
    auto& summary = root.addComponent<KnockoutSummaryManager>();
    auto& box = dialogFrame(root, 95, {620, 380}, "KNOCKOUT RUN", kAccentDark);
    auto& label = text(box, "descriptionLabel", {{0.5f, 0.5f}, {0, 34}, {600, 90}}, "", 52, kGold,
                       ui::TextAlign::MiddleCenter, true);
    label.outline = true;
    // The label starts empty and the script fills it in; the line under it is fixed.
    summary.descriptionLabel = label.ref<ui::Text>();
    text(box, "Hint", {{0.5f, 0.5f}, {0, -36}, {560, 36}}, "Your knockout run is over.", 22, kMuted);
    button(box, "OK", {{0.5f, 0}, {0, 62}, {240, 72}}, "OK", "KnockoutSummaryManager", "okButtonClicked",
           [&summary] { summary.okButtonClicked(); }, ButtonRole::Primary, 32);
}

void buildResultDialog(engine::GameObject& root) {
    auto& dialog = root.addComponent<KnockoutManager>();
    auto& box = dialogFrame(root, 40, {620, 300}, "KNOCKOUT", kAccentDark);
    text(box, "Body", {{0.5f, 0.5f}, {0, 16}, {560, 60}}, "What's next, fighter?", 30, kWhite);
    auto& row = rect(box, "Buttons", {{0.5f, 0}, {0, 62}, {560, 72}});
    // Takes over the buttons' x positions from the first frame on. The -135 and 135 given below
    // are what it works out for two buttons of 240, so nothing jumps when both are shown.
    row.addComponent<CentredRow>();
    // The script gets the whole button object, not just its text, so that it can hide it; the row
    // then centres the other one.
    dialog.nextLevelBtn = button(row, "nextLevelBtn", {{0.5f, 0.5f}, {-135, 0}, {240, 72}}, "NEXT FIGHT", "KnockoutManager",
                                 "playNextLevelBtnClicked", [&dialog] { dialog.playNextLevelBtnClicked(); }, ButtonRole::Primary, 28)
                              .gameObject().ref();
    dialog.quitBtn = button(row, "quitBtn", {{0.5f, 0.5f}, {135, 0}, {240, 72}}, "MAIN MENU", "KnockoutManager",
                            "quitBtnClicked", [&dialog] { dialog.quitBtnClicked(); }, ButtonRole::Secondary, 28)
                         .gameObject().ref();
}

void buildInfiniteEnd(engine::GameObject& root) {
    auto& dialog = root.addComponent<InfiniteEndDialog>();
    auto& box = dialogFrame(root, 95, {660, 420}, "ENDLESS RUN OVER", kBlue);
    // Each figure is a label of its own, the object the dialog writes to.
    auto stat = [&](const char* name, float x, const char* caption, glm::vec4 color) -> engine::GameObject& {
        auto& cell = panel(box, std::string(name) + "Cell", {{0.5f, 0.5f}, {x, 20}, {260, 170}}, kPanelLight, 20);
        text(cell, "Caption", {{0.5f, 1}, {0, -28}, {240, 30}}, caption, 22, kMuted, ui::TextAlign::MiddleCenter, true);
        auto& value = text(cell, name, {{0.5f, 0.5f}, {0, -16}, {240, 96}}, "0", 76, color, ui::TextAlign::MiddleCenter, true);
        value.outline = true;
        return value.gameObject();
    };
    dialog.victories = stat("victories", -145, "VICTORIES", kWhite).ref();
    auto& coins = stat("coins", 145, "COINS WON", kGold);
    // Placed in the cell, the figure's parent, to the left of the caption and level with it.
    image(*coins.parent(), "CoinIcon", {{0.5f, 1}, {-92, -28}, {26, 26}}, kGold).cornerRadius = 13;
    // The dialog is given objects here, not text components, unlike the end summary's label.
    dialog.coins = coins.ref();
    button(box, "OK", {{0.5f, 0}, {0, 58}, {240, 72}}, "OK", "InfiniteEndDialog", "OnOKButtonClick",
           [&dialog] { dialog.OnOKButtonClick(); }, ButtonRole::Primary, 32);
}

}  // namespace

// Must run before one of these screens is opened, since buildLadder loads the font and the
// backdrop by the keys set here.
void registerKnockoutTemplates(engine::Resources& r) {
    r.add<ui::Font>(kBloodyFont, [] {
        // The font is read from the system's DejaVu folder, so its look depends on that file being
        // installed at this path.
        return std::make_shared<ui::Font>(ui::Font{"/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-BoldItalic.ttf"});
    });
    r.add<render::Texture>(kKnockoutBackdrop, [] { return backdrop(); });
    r.addTemplate(SuddenDeathTournamentScript::kTemplate, buildLadder);
    r.addTemplate(KnockoutSummaryManager::kTemplate, buildEndSummary);
    r.addTemplate(KnockoutManager::kTemplate, buildResultDialog);
    r.addTemplate(InfiniteEndDialog::kTemplate, buildInfiniteEnd);
}

}  // namespace content
