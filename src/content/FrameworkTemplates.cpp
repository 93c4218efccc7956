// The fighting framework's host and screens as this game dresses them.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "fight/BridgeScreens.h"
#include "fight/DefaultCharacterSelectionScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/Screens.h"

namespace content {

using namespace kit;

namespace {

// Registers three templates whose object trees are built in code: the framework's host with
// character and stage selection under it, the loading screen and the options screen. For character
// selection, the screen component is added first, and the helpers then build the view under it and
// store references to the widgets in its fields. The button and toggle callbacks capture their
// component by reference, so a component must exist before its controls and last as long as they
// do.
constexpr int kGridColumns = 7;
constexpr int kGridRows = 5;  // 35 buttons: every character, and an empty slot
constexpr float kCell = 84.0f;
// Distance between cell centres, which leaves a gap of 10 between cells. A cursor frame is 98 wide
// and reaches 7 past its cell, 3 short of the neighbour.
constexpr float kPitch = 94.0f;
constexpr glm::vec4 kPlayer1{0.25f, 0.55f, 1.0f, 1.0f};
constexpr glm::vec4 kPlayer2{0.95f, 0.25f, 0.20f, 1.0f};
constexpr glm::vec4 kBoth{0.72f, 0.38f, 0.95f, 1.0f};

// A cursor frame around one grid button: four bars and a tag, drawn over the
// button but never in the way of a press.
animation::Animator& cursorFrame(engine::GameObject& grid, const std::string& name, const std::string& tag,
                                 glm::vec4 color, float tagX) {
    // Anchored to the grid's centre just as the cells are, so a cell's own position puts the frame
    // exactly around it.
    auto& frame = rect(grid, name, {{0.5f, 0.5f}, {0, 0}, {kCell + 14, kCell + 14}});
    frame.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
    constexpr float t = 6.0f, s = kCell + 14;
    // Each bar sits on its edge's anchor and is shifted inwards by half its thickness, 3, which
    // keeps its outer side flush with the frame.
    image(frame, "Top", {{0.5f, 1}, {0, -t / 2}, {s, t}}, color);
    image(frame, "Bottom", {{0.5f, 0}, {0, t / 2}, {s, t}}, color);
    image(frame, "Left", {{0, 0.5f}, {t / 2, 0}, {t, s}}, color);
    image(frame, "Right", {{1, 0.5f}, {-t / 2, 0}, {t, s}}, color);
    auto& badge = panel(frame, "Tag", {{0.5f, 1}, {tagX, 12}, {tag.size() > 2 ? 64.0f : 40.0f, 24}}, color, 6);
    text(badge, "Label", {{0.5f, 0.5f}, {0, 0}, {64, 24}}, tag, 16, kWhite, ui::TextAlign::MiddleCenter, true);
    auto& cursor = frame.addComponent<SelectionCursorFrame>();
    cursor.color = color;
    return frame.addComponent<animation::Animator>();
}

// One player's side: who it is, the hovered character's portrait and name.
// The card behind and the portrait give way to the 3D models in model mode.
void playerSide(engine::GameObject& view, DefaultCharacterSelectionScreen& screen, int player) {
    const bool first = player == 1;
    const glm::vec4 color = first ? kPlayer1 : kPlayer2;
    // The sides mirror each other: player 1's centre is 150 in from the left edge, so the 260 wide
    // card spans 20 to 280, and the opponent's is the same from the right.
    auto& side = rect(view, first ? "Player1Side" : "Player2Side",
                      {{first ? 0.0f : 1.0f, 0.5f}, {first ? 150.0f : -150.0f, -20}, {260, 430}});
    auto& card = panel(side, "Card", {{0.5f, 0.5f}, {0, 0}, {260, 430}}, kPanel);
    panel(side, "Band", {{0.5f, 1}, {0, -24}, {260, 48}}, color, 12);
    text(side, "Who", {{0.5f, 1}, {0, -24}, {240, 48}}, first ? "PLAYER 1" : "OPPONENT", 26, kWhite,
         ui::TextAlign::MiddleCenter, true);
    // The frame is 12 larger than the portrait on the same centre, which leaves a border of 6 in
    // the player's colour.
    auto& frame = panel(side, "PortraitFrame", {{0.5f, 0.5f}, {0, 10}, {232, 232}}, color, 10);
    auto& portrait = image(side, first ? "PortraitPlayer1" : "PortraitPlayer2", {{0.5f, 0.5f}, {0, 10}, {220, 220}});
    portrait.preserveAspect = true;
    auto& name = text(side, first ? "NamePlayer1" : "NamePlayer2", {{0.5f, 0}, {0, 70}, {250, 50}}, "", 30, kGold,
                      ui::TextAlign::MiddleCenter, true);
    name.outline = true;
    (first ? screen.portraitPlayer1 : screen.portraitPlayer2) = portrait.ref<ui::Image>();
    (first ? screen.namePlayer1 : screen.namePlayer2) = name.ref<ui::Text>();
    // The band, the caption and the name stay off this list, since they are wanted beside the
    // models too.
    for (auto* o : {&card, &frame, &portrait.gameObject()}) screen.portraitModeOnly.push_back(o->ref());
}

// The framework's character selection as this game dresses it: a grid of
// portraits between the two players' sides.
void characterSelection(engine::GameObject& host) {
    auto& w = host.world();
    auto& object = w.create("CharacterSelection", &host);
    auto& screen = object.addComponent<DefaultCharacterSelectionScreen>();
    auto& res = w.engine().resources();
    screen.moveCursorSound = res.load<audio::AudioClip>("Sounds/Click");
    screen.selectSound = res.load<audio::AudioClip>("Sounds/Punch");
    screen.cancelSound = res.load<audio::AudioClip>("Sounds/Whoosh");
    screen.onLoadSound = res.load<audio::AudioClip>("Sounds/Bell");
    screen.noCharacterSprite = render::Texture::solid(8, 8, 0x262b36ff, "NoCharacter");

    auto& view = w.create("View", &object);
    // Only this child is switched off. The component sits on the parent, which stays active and
    // can show the view later.
    view.setActive(false);
    // Order 85 lies above the options screen at 20 and below the loading screen at 90.
    canvas(view, 85);
    screen.view = view.ref();
    auto& backdrop = fill(view, "Backdrop").addComponent<ui::Image>();
    backdrop.color = {0.03f, 0.04f, 0.08f, 1.0f};
    // The backdrop is opaque and would cover the 3D models, so it is listed with the portraits.
    screen.portraitModeOnly.push_back(backdrop.gameObject().ref());
    panel(view, "TitleBand", {{0.5f, 1}, {0, -52}, {1280, 84}}, {0.08f, 0.10f, 0.17f, 1.0f}, 0);
    auto& title = text(view, "Title", {{0.5f, 1}, {0, -52}, {900, 70}}, "CHOOSE YOUR FIGHTER", 46, kGold,
                       ui::TextAlign::MiddleCenter, true);
    title.outline = true;
    screen.prompt = title.ref<ui::Text>();
    playerSide(view, screen, 1);
    playerSide(view, screen, 2);

    auto& grid = rect(view, "Grid", {{0.5f, 0.5f}, {0, -20}, {kGridColumns * kPitch, kGridRows * kPitch}});
    for (int i = 0; i < kGridColumns * kGridRows; ++i) {
        // Cells run row by row from the top left, centred on the grid. Cell 0 lands at (-282,
        // 188), cell 9 (column 2, row 1) at (-94, 94) and cell 34 at (282, -188).
        const float x = (static_cast<float>(i % kGridColumns) - (kGridColumns - 1) * 0.5f) * kPitch;
        const float y = ((kGridRows - 1) * 0.5f - static_cast<float>(i / kGridColumns)) * kPitch;
        auto& cell = image(grid, "Character" + std::to_string(i), {{0.5f, 0.5f}, {x, y}, {kCell, kCell}});
        cell.cornerRadius = 8.0f;
        // The position in this list equals the number in the cell's name, so the order of the loop
        // matters.
        screen.characters.push_back(cell.ref<ui::Image>());
    }
    // The tags are 40 wide and offset by 22 either way, so they span -42 to -2 and 2 to 42 and
    // stay readable when both frames surround one cell.
    screen.hudPlayer1 = cursorFrame(grid, "CursorPlayer1", "P1", kPlayer1, -22).ref<animation::Animator>();
    screen.hudPlayer2 = cursorFrame(grid, "CursorPlayer2", "P2", kPlayer2, 22).ref<animation::Animator>();
    screen.hudBothPlayers = cursorFrame(grid, "CursorBothPlayers", "P1 P2", kBoth, 0).ref<animation::Animator>();

    // The middle dot is spelled as its two UTF-8 bytes. The space after it also ends the hex
    // escape, which would otherwise swallow a following hex digit.
    text(view, "Hint", {{0.5f, 0}, {0, 36}, {900, 36}}, "Arrows or pad to move  \xC2\xB7  Enter or A to choose  \xC2\xB7  Esc or B to go back",
         22, kMuted);
    auto& back = button(view, "Back", {{0, 0}, {110, 40}, {170, 56}}, "BACK", DefaultCharacterSelectionScreen::kClassName,
                        "TryDeselectCharacter", [&screen] { screen.TryDeselectCharacter(); }, kAccentDark, 24);
    back.navigable = false;  // the arrows belong to the cursor here
}

}  // namespace

void registerFrameworkTemplates(engine::Resources& r) {
    r.addTemplate("Prefabs/Brawlix Bridge", [](engine::GameObject& root) {
        characterSelection(root);
        // Stage selection gets just its component here, with no widgets of its own.
        root.world().create("StageSelection", &root).addComponent<fighting::StageSelectionScreen>();
    });

    r.addTemplate("Framework/LoadingScreen", [](engine::GameObject& root) {
        // Order 90 covers the character selection at 85 but stays under the house ads at 97.
        canvas(root, 90);
        fill(root, "Backdrop").addComponent<ui::Image>().color = {0.02f, 0.02f, 0.04f, 0.96f};
        text(root, "Title", {{0.5f, 0.5f}, {0, 40}, {800, 80}}, "GET READY", 56, kGold, ui::TextAlign::MiddleCenter, true);
        text(root, "Hint", {{0.5f, 0.5f}, {0, -30}, {800, 40}}, "The bout is about to begin", 26, kMuted);
        root.addComponent<LoadingBattleScreen>();
    });

    r.addTemplate("Framework/OptionsScreen", [](engine::GameObject& root) {
        canvas(root, 20);
        // Added before the panel because the toggles and the button below capture it.
        auto& options = root.addComponent<OptionsScreen>();
        auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, -20}, {620, 320}});
        text(box, "Title", {{0.5f, 1}, {0, -60}, {580, 60}}, "OPTIONS", 40, kGold, ui::TextAlign::MiddleCenter, true);
        options.musicToggle = toggle(box, "Music", {{0.5f, 0.5f}, {0, 40}, {360, 56}}, "Music", "OptionsScreen",
                                     "musicToggled", [&options](bool on) { options.musicToggled(on); })
                                  .ref<ui::Toggle>();
        options.soundToggle = toggle(box, "Sound", {{0.5f, 0.5f}, {0, -30}, {360, 56}}, "Sound effects", "OptionsScreen",
                                     "soundToggled", [&options](bool on) { options.soundToggled(on); })
                                  .ref<ui::Toggle>();
        button(box, "Close", {{0.5f, 0}, {0, 60}, {220, 64}}, "DONE", "OptionsScreen", "closeButtonClicked",
               [&options] { options.closeButtonClicked(); }, ButtonRole::Close, 28)
            .backKey = true;
    });
}

}  // namespace content
