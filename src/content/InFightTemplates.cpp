// What the game lays over a running bout: the blood and low-power overlays,
// the lost dialog, the round alert, the break between rounds with its round
// scores, the quick match's forfeit notice, and the pause screen with its
// panel, the controls help and the special-moves help.
#include <cmath>

#include "content/UiKit.h"
#include "platform/ui/RectTransform.h"
#include "fight/DefaultPauseScreen.h"
#include "fight/InGameEffectsMenuManager.h"
#include "fight/PauseMenuListener.h"
#include "fight/PinUpDialogListener.h"
#include "fight/RemoveBreakTimeVideoDialogListener.h"
#include "fight/RoundAlertDialoge.h"
#include "fight/SpecialMovesDialog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/fighting/BattleController.h"
#include "platform/fighting/ControlsScript.h"
#include "platform/fighting/Framework.h"
#include "platform/render/Texture.h"

namespace content {

using namespace kit;

namespace {

using render::Texture;

// Every dialog of the bout has the menus' dialog body.
constexpr glm::vec4 kDialogPanel = kDialogFill;
// The dark used by the round alert and both help sheets. The lost dialog, the break and the pause
// set shades of their own, so a change here does not reach them.
constexpr glm::vec4 kInFightShade{0.0f, 0.0f, 0.0f, 0.6f};

// ---- pictures ------------------------------------------------------------------

float noiseHash(int x, int y, int salt) {
    // Unsigned arithmetic wraps on overflow, which the language defines, so these large products
    // are sound and the same three inputs give the same value on each run. With signed ints the
    // overflow would be undefined.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The high half is folded into the low 16 bits, which are then scaled. The range includes both
    // ends: 0xffff gives exactly 1.0.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

void blend(Texture& t, int x, int y, glm::vec3 c, float a) {
    // Callers may draw past the border and rely on this test to drop those pixels. A droplet can
    // reach 120 from the centre at 128 with a radius of 8, and its box goes 2 further, to 258 in a
    // picture 256 wide.
    if (x < 0 || y < 0 || x >= t.width || y >= t.height || a <= 0.0f) return;
    auto* p = &t.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4];
    const float old = p[3] / 255.0f, out = a + old * (1.0f - a);
    for (int k = 0; k < 3; ++k) {
        const float mixed = (c[k] * 255.0f * a + p[k] * old * (1.0f - a)) / (out > 0.0f ? out : 1.0f);
        p[k] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 255.0f));
    }
    // Written after the colour loop, which needs the old alpha; that value was read into old
    // beforehand.
    p[3] = static_cast<std::uint8_t>(std::clamp(out * 255.0f, 0.0f, 255.0f));
}

// Draws a filled disc with a soft rim about one pixel wide, in float coordinates so that small
// discs need not sit on whole pixels.
void blob(Texture& t, float cx, float cy, float r, glm::vec3 c, float a) {
    // The box is 2 pixels wider than the radius on each side, so the cast to int, which cuts
    // toward zero, cannot clip the soft rim.
    for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
        for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
            // Signed distance from the pixel's centre to the rim: negative inside, positive
            // outside. At -0.5 or less the pixel gets the whole of a, on the rim half of it, and
            // from 0.5 outward nothing.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
            blend(t, x, y, c, a * std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

// A splash of blood: a dark core, spatter flung out from it, a few drips.
std::shared_ptr<Texture> bloodSplash() {
    const int s = 256;
    // Starts fully transparent, so what the blobs leave untouched lets the bout show through.
    auto t = Texture::solid(s, s, 0x00000000, "blood-splash");
    t->repeat = false;
    const glm::vec3 dark{0.42f, 0.02f, 0.03f}, bright{0.70f, 0.05f, 0.05f};
    blob(*t, 128, 128, 54, dark, 0.95f);
    // Fourteen larger blobs break up the round core. Their reach of 40 to 110 is cut by 0.7 to 28
    // to 77 pixels, so many straddle the core's rim at 54 and give it a ragged outline.
    for (int i = 0; i < 14; ++i) {
        // The second argument picks a separate number stream for each property (1 angle, 2 reach,
        // 3 radius). Reusing one would tie the properties together, for instance making each far
        // blob a large one too. 6.2832 is a full turn in radians.
        const float angle = noiseHash(i, 1, 7) * 6.2832f, reach = 40.0f + noiseHash(i, 2, 7) * 70.0f;
        const float r = 10.0f + noiseHash(i, 3, 7) * 18.0f;
        blob(*t, 128 + std::cos(angle) * reach * 0.7f, 128 + std::sin(angle) * reach * 0.7f, r, dark, 0.95f);
    }
    // Small bright droplets, 2 to 8 pixels in radius, 70 to 120 from the centre. Drawn after the
    // dark blobs, they show on top where the two meet.
    for (int i = 0; i < 40; ++i) {
        const float angle = noiseHash(i, 4, 9) * 6.2832f, reach = 70.0f + noiseHash(i, 5, 9) * 50.0f;
        blob(*t, 128 + std::cos(angle) * reach, 128 + std::sin(angle) * reach, 2.0f + noiseHash(i, 6, 9) * 6.0f, bright, 0.9f);
    }
    for (int i = 0; i < 5; ++i) {  // drips running down
        const float x = 90.0f + noiseHash(i, 8, 3) * 76.0f, len = 30.0f + noiseHash(i, 9, 3) * 60.0f;
        // A drip is a column of overlapping discs one pixel apart, narrowing from radius 5 to 2.5.
        // The disc of radius 5 that follows forms the bead at its end. With the longest length,
        // 90, that bead sits at y = 240 and still fits in the picture.
        for (float y = 150.0f; y < 150.0f + len; y += 1.0f) blob(*t, x, y, 5.0f - (y - 150.0f) / len * 2.5f, dark, 0.9f);
        blob(*t, x, 150.0f + len, 5.0f, dark, 0.9f);
    }
    return t;
}

// The screen's edges glowing red: clear in the middle, deep red at the rim.
std::shared_ptr<Texture> redVignette() {
    // A 16:9 picture, small because it holds nothing but a smooth gradient that is stretched over
    // the screen.
    const int w = 256, h = 144;
    auto t = Texture::solid(w, h, 0x00000000, "low-power-vignette");
    t->repeat = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Maps pixel centres to -1..1 on both axes, so the glow follows the picture's shape
            // rather than a circle.
            const float dx = (x + 0.5f) / w * 2.0f - 1.0f, dy = (y + 0.5f) / h * 2.0f - 1.0f;
            // The fourth-power distance has rounded rectangles as its contours, which hug the
            // screen's edges. The middle of an edge gives 1 and a corner about 1.19; a plain
            // circular distance would give the corner 1.41 and redden it much sooner.
            const float d = std::pow(std::pow(std::abs(dx), 4.0f) + std::pow(std::abs(dy), 4.0f), 0.25f);
            // Clear up to d = 0.62 and full from d = 1. Squaring the result keeps the inner border
            // soft: d = 0.81 gives a = 0.5 and an opacity of 0.225, against 0.9 at the rim.
            const float a = std::clamp((d - 0.62f) / 0.38f, 0.0f, 1.0f);
            blend(*t, x, y, {0.65f, 0.02f, 0.02f}, a * a * 0.9f);
        }
    return t;
}

// ---- the overlays ------------------------------------------------------------------

engine::GameObject& splashes(engine::GameObject& parent, const char* name, bool left, const std::shared_ptr<Texture>& splash) {
    auto& holder = fill(parent, name);
    // The blood covers the whole screen, so it must let touches through to the battle interface.
    holder.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
    // The sign turns each shift inward from its own edge, so one table of spots serves both sides
    // as mirror images.
    const float side = left ? 0.0f : 1.0f, sign = left ? 1.0f : -1.0f;
    // Each spot holds an anchor height as a fraction of the screen, a size and an inward shift.
    // The shift is less than half the size, so part of each splash hangs off the screen: size 330
    // with shift 40 leaves 125 outside.
    const struct { float y, size, shift; } spots[] = {{0.85f, 330, 40}, {0.42f, 260, 10}, {0.12f, 300, 60}};
    for (int i = 0; i < 3; ++i) {
        auto& img = image(holder, "Splash" + std::to_string(i + 1), {{side, spots[i].y}, {sign * spots[i].shift, 0}, {spots[i].size, spots[i].size}});
        img.sprite = splash;
    }
    // Hidden from the start; the caller hands the holder to the effects component, which keeps a
    // reference to it.
    holder.setActive(false);
    return holder;
}

}  // namespace

// Builds the overlays under the battle interface.
void buildInGameEffects(engine::GameObject& hud) {
    auto& resources = hud.world().engine().resources();
    // Loaded once and shared by all six splash images. The key must match the one in
    // registerInFightTemplates.
    auto splash = resources.load<Texture>("Textures/BloodSplash");
    auto& root = fill(hud, "InGameEffects");
    // Sits on the root, which stays active, while the three overlays it refers to are separate
    // children that start hidden. Hiding one overlay therefore touches neither the component nor
    // the other two.
    auto& effects = root.addComponent<InGameEffectsMenuManager>();
    auto& low = fill(root, "LowPower");
    low.addComponent<ui::Image>().sprite = resources.load<Texture>("Textures/LowPowerVignette");
    low.setActive(false);
    effects.ownPlayerLowPowerBlood = low.ref();
    effects.ownPlayerBlood = splashes(root, "OwnPlayerBlood", true, splash).ref();
    effects.opponentPlayerBlood = splashes(root, "OpponentPlayerBlood", false, splash).ref();
}

namespace {

// ---- the lost dialog -------------------------------------------------------------------

void lostDialog(engine::GameObject& root) {
    // Added before the buttons because their callbacks capture it by reference. Component and
    // buttons belong to the same object tree, which is what keeps that reference valid.
    auto& dialog = root.addComponent<PinUpDialogListener>();
    // Order 45 puts it one above the round alert and the break, both at 44, and below the pause
    // screen at 60.
    dialogCanvas(root, 45);
    fill(root, "Shade").addComponent<ui::Image>().color = {0.14f, 0.0f, 0.0f, 0.62f};
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {680, 400}}, kDialogPanel, 26);
    panel(box, "Trim", {{0.5f, 1}, {0, -6}, {640, 8}}, kAccentDark, 4);
    auto& title = text(box, "Title", {{0.5f, 1}, {0, -70}, {640, 76}}, "KNOCKED DOWN!", 56, kGold, ui::TextAlign::MiddleCenter, true);
    title.outline = true;
    text(box, "Body", {{0.5f, 0.5f}, {0, 44}, {620, 44}}, "Watch a video to get back on your feet", 28, kWhite);
    // The 600 is plain text, not read from the game, so a change to the amount of life must be
    // made here too.
    text(box, "Hint", {{0.5f, 0.5f}, {0, 2}, {620, 34}}, "and fight on with 600 life.", 24, kMuted);
    auto& stand = button(box, "StandUp", {{0.5f, 0}, {-140, 82}, {250, 80}}, "STAND UP", "PinUpDialogListener", "StandUp",
                         [&dialog] { dialog.StandUp(); }, ButtonRole::Primary, 30);
    // A child of the button with its centre 16 below the button's lower edge, so it reads as a
    // caption under it. The escaped bytes are a play triangle in UTF-8.
    text(stand.gameObject(), "Video", {{0.5f, 0}, {0, -16}, {250, 24}}, "\xE2\x96\xB6 VIDEO", 16, kWhite, ui::TextAlign::MiddleCenter, true);
    button(box, "GiveUp", {{0.5f, 0}, {140, 82}, {250, 80}}, "GIVE UP", "PinUpDialogListener", "CloseButton",
           [&dialog] { dialog.CloseButton(); }, ButtonRole::Secondary, 30);
    // Anchored to the panel's bottom edge with a negative offset, so it hangs wholly below the
    // panel, from 14 to 58 under it.
    button(box, "FreeCoins", {{0.5f, 0}, {0, -36}, {200, 44}}, "FREE COINS", "PinUpDialogListener", "WatchVideoAdsClicked",
           [&dialog] { dialog.WatchVideoAdsClicked(); }, ButtonRole::Secondary, 16);
}

// ---- the round alert ------------------------------------------------------------------

void roundAlert(engine::GameObject& root) {
    auto& alert = root.addComponent<RoundAlertDialoge>();
    dialogCanvas(root, 44);
    fill(root, "Shade").addComponent<ui::Image>().color = kInFightShade;
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {600, 320}}, kDialogPanel, 26);
    panel(box, "Trim", {{0.5f, 1}, {0, -6}, {560, 8}}, kAccent, 4);
    auto& round = text(box, "Roundtext", {{0.5f, 1}, {0, -70}, {560, 70}}, "ROUND OVER", 52, kGold, ui::TextAlign::MiddleCenter, true);
    round.outline = true;
    // The script keeps references to both texts so that it can rewrite them; the strings given
    // here are what shows until it does.
    alert.Roundtext = round.ref<ui::Text>();
    alert.Roundalert = text(box, "Roundalert", {{0.5f, 0.5f}, {0, 10}, {560, 44}}, "Get ready for the next round", 28, kWhite).ref<ui::Text>();
    button(box, "OK", {{0.5f, 0}, {0, 66}, {220, 72}}, "OK", "RoundAlertDialoge", "OkButton", [&alert] { alert.OkButton(); }, ButtonRole::Primary, 30);
}

// ---- the break between rounds -------------------------------------------------------------

// A ribbon along the bottom, under the fighters' feet: they wait in their
// corners above it, in plain sight through a light shade.
void breakDialog(engine::GameObject& root) {
    dialogCanvas(root, 44);
    fill(root, "Shade").addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.3f};
    // The canvas and shade belong to the root, while the listener sits on this child and is handed
    // the ribbon as its alertBoxBody.
    auto& dialog = root.world().create("BreakDialog", &root);
    // Anchored to the bottom with its centre at 118 and a height of 176, so the ribbon takes up 30
    // to 206 from the screen's lower edge.
    auto& body = panel(dialog, "alertBoxBody", {{0.5f, 0}, {0, 118}, {860, 176}}, kDialogPanel, 26);
    panel(body, "Trim", {{0.5f, 1}, {0, -6}, {820, 8}}, kAccent, 4);
    auto& title = text(body, "Title", {{0, 0.5f}, {40, 26}, {520, 64}, {0, 0.5f}}, "BREAK TIME", 50, kGold,
                       ui::TextAlign::MiddleLeft, true);
    title.outline = true;
    text(body, "Body", {{0, 0.5f}, {40, -34}, {550, 40}, {0, 0.5f}}, "Catch your breath. The next round is coming.", 21,
         kWhite, ui::TextAlign::MiddleLeft);
    auto& listener = dialog.addComponent<RemoveBreakTimeVideoDialogListener>();
    listener.alertBoxBody = body.ref();
    // The last pair is the pivot: the button hangs by its right edge, 30 inside the ribbon. With a
    // ribbon of 860 it begins at x = 590, exactly where the body text's box ends (40 + 550), so
    // widening either makes them overlap.
    button(body, "Continue", {{1, 0.5f}, {-30, -4}, {240, 74}, {1, 0.5f}}, "CONTINUE", "RemoveBreakTimeVideoDialogListener",
           "closeDialogButtonClicked", [&listener] { listener.closeDialogButtonClicked(); }, ButtonRole::Primary, 30);
}

// The score after a round, shown while the next round gets ready; it goes by itself.
class RoundUpScoring : public engine::Component {
    IR_COMPONENT(RoundUpScoring)
public:
    static constexpr float kSeconds = 2.0f;
    // Index 0 is the first player and index 1 the second. The builder fills these references
    // before start() uses them, and start() skips any that are empty.
    engine::Ref<ui::Text> names[2], scores[2];
    engine::Ref<ui::Text> round;

    // Reads names and wins once from the Framework and then sets its own removal, so later changes
    // in the bout do not reach the labels.
    void start() override {
        auto& fw = engine().service<fighting::Framework>();
        for (int p = 0; p < 2; ++p) {
            // The Framework numbers players from 1, the arrays here from 0. A player without
            // controls still gets a line: a stock name and a score of 0.
            auto* c = fw.controls(p + 1);
            if (auto* t = names[p].get()) t->text = c && c->character ? c->character->characterName : (p == 0 ? "YOU" : "OPPONENT");
            if (auto* t = scores[p].get()) t->text = std::to_string(c ? c->wonRounds() : 0);
        }
        // The round is held to at least 1, so a counter still at 0 reads AFTER ROUND 1.
        if (auto* t = round.get()) t->text = "AFTER ROUND " + std::to_string(std::max(1, fw.currentRound()));
        // Destroys the topmost object of the tree, and so the canvas and panel along with this
        // component.
        invoke("Close", kSeconds, [this] { world().destroy(gameObject().root()); });
    }
};

void roundUpScoring(engine::GameObject& root) {
    auto& scoring = root.addComponent<RoundUpScoring>();
    // Order 43, one below the round alert and the break, so either of those covers the score.
    canvas(root, 43);
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, 40}, {720, 220}}, {0.05f, 0.06f, 0.10f, 0.97f}, 26);
    scoring.round = text(box, "Round", {{0.5f, 1}, {0, -34}, {680, 40}}, "", 26, kMuted, ui::TextAlign::MiddleCenter, true).ref<ui::Text>();
    for (int p = 0; p < 2; ++p) {
        // The first player stands on the left, the second on the right, 200 to each side of the
        // dash.
        const float sign = p == 0 ? -1.0f : 1.0f;
        scoring.names[p] = text(box, p == 0 ? "Name1" : "Name2", {{0.5f, 0.5f}, {sign * 200, 30}, {300, 40}}, "", 28, kWhite,
                                ui::TextAlign::MiddleCenter, true).ref<ui::Text>();
        auto& score = text(box, p == 0 ? "Score1" : "Score2", {{0.5f, 0.5f}, {sign * 200, -40}, {200, 80}}, "0", 72, kGold,
                           ui::TextAlign::MiddleCenter, true);
        score.outline = true;
        scoring.scores[p] = score.ref<ui::Text>();
    }
    text(box, "Dash", {{0.5f, 0.5f}, {0, -40}, {80, 80}}, "-", 64, kMuted, ui::TextAlign::MiddleCenter, true);
}

// ---- the quick match's forfeit notice -------------------------------------------------------

class ForfeitNotice : public engine::Component {
    IR_COMPONENT(ForfeitNotice)
public:
    static constexpr float kSeconds = 2.5f;
    void start() override { startRoutine(closeLater()); }

private:
    engine::Routine closeLater() {
        // Waits in real seconds, so the notice still closes when game time is slowed or stopped.
        co_await engine::realSeconds(kSeconds);
        // Must stay the last step: it destroys the tree that owns this component, and nothing may
        // touch the component afterwards.
        world().destroy(gameObject().root());
    }
};

void quickMatchEnd(engine::GameObject& root) {
    root.addComponent<ForfeitNotice>();
    // Order 95 lays the notice over everything else built here, the pause screen at 60 included.
    // It has no button; the component above takes it away.
    dialogCanvas(root, 95);
    auto& ribbon = panel(root, "Ribbon", {{0.5f, 0.5f}, {0, 0}, {900, 150}}, {0.10f, 0.02f, 0.03f, 0.9f}, 20);
    auto& title = text(ribbon, "Title", {{0.5f, 0.5f}, {0, 18}, {860, 70}}, "MATCH FORFEITED", 56, kGold, ui::TextAlign::MiddleCenter, true);
    title.outline = true;
    text(ribbon, "Body", {{0.5f, 0.5f}, {0, -40}, {860, 36}}, "Leaving a match counts as a loss.", 26, kWhite);
}

// ---- the pause ---------------------------------------------------------------------------

struct HelpRow {
    // Both pointers refer to string literals in the callers, so a row owns nothing.
    const char* what;
    const char* keys;
};

// A help sheet: the title under the trim, then a table of what and how, its
// rows centred in the room between the title and the close button.
void helpPanel(engine::GameObject& box, const char* title, std::initializer_list<HelpRow> rows) {
    // The layout is worked out from the panel's own size, which lets sheets of different heights
    // share it. The fixed size is used only when the panel has no RectTransform.
    const auto* rt = box.getComponent<ui::RectTransform>();
    const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(720, 460);
    panel(box, "Trim", {{0.5f, 1}, {0, -6}, {size.x - 40, 8}}, kAccent, 4);
    text(box, "Title", {{0.5f, 1}, {0, -52}, {size.x - 80, 50}}, title, 38, kGold, ui::TextAlign::MiddleCenter, true)
        .outline = true;
    constexpr float kRow = 42.0f, kTop = 96.0f, kBottom = 100.0f;
    const float room = size.y - kTop - kBottom;
    // The centre of the first row, measured down from the panel's top. The controls sheet, 500
    // high, has 304 of room for 7 rows of 42 (294), so y = -96 - 5 - 21 = -122. An eighth row
    // would need 336 and run into the title and the button, so the panel must grow with the table.
    float y = -kTop - (room - kRow * static_cast<float>(rows.size())) * 0.5f - kRow * 0.5f;
    // For a width of 720 this is 320: the first column runs from -320 to -20 around the centre,
    // the second from -10 to 320.
    const float left = size.x * 0.5f - 40.0f;  // the table's margin from the centre
    for (const auto& r : rows) {
        text(box, std::string("What ") + r.what, {{0.5f, 1}, {-left, y}, {left - 20, kRow}, {0, 0.5f}}, r.what, 22, kWhite,
             ui::TextAlign::MiddleLeft, true);
        text(box, std::string("Keys ") + r.what, {{0.5f, 1}, {-10, y}, {left + 10, kRow}, {0, 0.5f}}, r.keys, 22, kMuted,
             ui::TextAlign::MiddleLeft);
        y -= kRow;
    }
}

// Built inside the pause screen and kept hidden there, unlike the special-moves help, which is a
// template of its own. The close button therefore calls back into the pause screen it is given.
engine::GameObject& controlsHelp(engine::GameObject& parent, DefaultPauseScreen& screen) {
    auto& holder = fill(parent, "ControlsHelp");
    fill(holder, "Shade").addComponent<ui::Image>().color = kInFightShade;
    auto& box = panel(holder, "Panel", {{0.5f, 0.5f}, {0, 0}, {720, 500}}, kDialogPanel, 26);
    helpPanel(box, "CONTROLS", {{"Walk, jump, crouch", "stick, arrows or WASD"},
                                {"Guard", "hold back, or Shift"},
                                {"Jab / cross", "J / U"},
                                {"Kick / roundhouse", "K / I"},
                                {"Fire", "L"},
                                {"Combo (gauge full)", "O, or 1 to 0"},
                                {"Pause", "Escape or P"}});
    button(box, "Close", {{0.5f, 0}, {0, 54}, {220, 64}}, "CLOSE", "DefaultPauseScreen", "closeControlDialog",
           [&screen] { screen.closeControlDialog(); }, ButtonRole::Close, 26)
        .backKey = true;
    holder.setActive(false);
    return holder;
}

// Sets up no canvas of its own, unlike the other templates registered below. Its dialog component
// sits on the panel, not on the root.
void specialMovesHelp(engine::GameObject& root) {
    fill(root, "Shade").addComponent<ui::Image>().color = kInFightShade;
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, {720, 460}}, kDialogPanel, 26);
    auto& dialog = box.addComponent<SpecialMovesDialog>();
    helpPanel(box, "SPECIAL MOVES", {{"Fill the gauge", "land hits and take them"},
                                     {"Combo button", "shows when the gauge is full"},
                                     {"More combos", "win combo cards on the map"},
                                     {"Fireball", "L: costs no gauge"},
                                     {"Belt", "one more combo per card"}});
    button(box, "Close", {{0.5f, 0}, {0, 54}, {220, 64}}, "CLOSE", "SpecialMovesDialog", "OnExite",
           [&dialog] { dialog.OnExite(); }, ButtonRole::Close, 26)
        .backKey = true;
}

// The pause panel as a sub-screen of the pause screen.
class PausePanelScreen : public fighting::Screen {
    // Adds nothing to Screen; it gives the pause panel a component of that type, which the pause
    // screen's list of sub-screens asks for.
    IR_COMPONENT(PausePanelScreen)
};

void pauseScreen(engine::GameObject& root) {
    canvas(root, 60);
    // A light shade: the frozen bout stays in view beside the panel.
    fill(root, "Dim").addComponent<ui::Image>().color = {0.0f, 0.0f, 0.0f, 0.35f};
    // Sits on the root, which stays active, whereas the menu's listener sits on the panel, which
    // starts hidden.
    auto& screen = root.addComponent<DefaultPauseScreen>();

    // The pause panel: the first and only sub-screen, on the left so that the
    // fighters in the middle stay visible.
    auto& panelRoot = fill(root, "PausePanel");
    auto& sub = panelRoot.addComponent<PausePanelScreen>();
    auto& menu = panelRoot.addComponent<PauseMenuListener>();
    // The list holds references to the base type, hence the explicit Screen in ref.
    screen.screens.push_back(sub.ref<fighting::Screen>());
    constexpr float kWidth = 420.0f;
    // Anchored to the left edge by its centre, so half the width is added to the margin: 40 + 210
    // = 250, and the panel spans 40 to 460.
    auto& box = panel(panelRoot, "Panel", {{0.0f, 0.5f}, {40 + kWidth * 0.5f, 0}, {kWidth, 580}}, kDialogPanel, 28);
    panel(box, "Trim", {{0.5f, 1}, {0, -6}, {kWidth - 40, 8}}, kAccent, 4);
    auto& title = text(box, "Title", {{0.5f, 1}, {0, -62}, {kWidth - 40, 66}}, "PAUSED", 54, kGold, ui::TextAlign::MiddleCenter, true);
    title.outline = true;
    constexpr const char* kMenu = "PauseMenuListener";
    button(box, "Resume", {{0.5f, 1}, {0, -160}, {340, 72}}, "RESUME", kMenu, "ResumeButtonClicked",
           [&menu] { menu.ResumeButtonClicked(); }, kGreen, 30);
    button(box, "Restart", {{0.5f, 1}, {0, -246}, {340, 64}}, "RESTART", kMenu, "RestartButtonClicked",
           [&menu] { menu.RestartButtonClicked(); }, kBlue, 26);
    button(box, "EndMatch", {{0.5f, 1}, {0, -326}, {340, 64}}, "END MATCH", kMenu, "EndMatchButtonClicked",
           [&menu] { menu.EndMatchButtonClicked(); }, kAccentDark, 26);
    constexpr const char* kScreen = "DefaultPauseScreen";
    // The four small buttons stand in two columns at 86 to either side. With a width of 166 they
    // leave a gap of 6 and together span 338, almost the 340 of the large buttons above. Three of
    // them call the screen; MORE GAMES calls the menu.
    button(box, "Controls", {{0.5f, 0}, {-86, 126}, {166, 56}}, "CONTROLS", kScreen, "openControlDialog",
           [&screen] { screen.openControlDialog(); }, kPanelLight, 20);
    button(box, "SpecialMoves", {{0.5f, 0}, {86, 126}, {166, 56}}, "SPECIAL MOVES", kScreen, "openSMDialog",
           [&screen] { screen.openSMDialog(); }, kPanelLight, 18);
    button(box, "MoreGames", {{0.5f, 0}, {-86, 56}, {166, 52}}, "MORE GAMES", kMenu, "MoreGamesButtonClicked",
           [&menu] { menu.MoreGamesButtonClicked(); }, kPanelLight, 18);
    button(box, "FreeCoins", {{0.5f, 0}, {86, 56}, {166, 52}}, "FREE COINS", kScreen, "WatchVideoAdsClicked",
           [&screen] { screen.WatchVideoAdsClicked(); }, kPanelLight, 18);
    panelRoot.setActive(false);  // shown as the screen shows

    // Built after the panel so that the help lies over it. The reference lets the screen show and
    // hide it.
    screen.controlDialog = controlsHelp(root, screen).ref();
}

}  // namespace

// Ties each key to its builder, so it must run before anything asks for these pictures or dialogs.
// Template keys come from the classes that own the scripts, which keeps the opener and the builder
// on the same name.
void registerInFightTemplates(engine::Resources& r) {
    // Both pictures are made from constants alone, so building one again gives the same pixels.
    r.addPure<Texture>("Textures/BloodSplash", bloodSplash);
    r.addPure<Texture>("Textures/LowPowerVignette", redVignette);
    r.addTemplate(PinUpDialogListener::kTemplate, lostDialog);
    r.addTemplate(RoundAlertDialoge::kTemplate, roundAlert);
    r.addTemplate(RemoveBreakTimeVideoDialogListener::kTemplate, breakDialog);
    r.addTemplate(RemoveBreakTimeVideoDialogListener::kScoringMenu, roundUpScoring);
    r.addTemplate(PauseMenuListener::kQuickMatchEndMenu, quickMatchEnd);
    r.addTemplate(DefaultPauseScreen::kSpecialMovesTemplate, specialMovesHelp);
    r.addTemplate(fighting::Framework::kPauseScreen, pauseScreen);
}

}  // namespace content
