/*
 * Runs the character selection screen: it fills a grid of buttons, moves a hover cursor for each
 * player over it and turns clicks and keys into selections. OnShow saves the main camera, builds
 * the button list that cursor and pointer work on and sets the first hovers; OnHide undoes the
 * camera and canvas changes. While shown, DoFixedUpdate reads input at most once a frame, and
 * cursor moves end in SetHoverIndex, which refreshes name, picture or model and cursor frames. The
 * choices themselves are held by the Framework service, from which UpdateHud sets the animator
 * flags that SelectionCursorFrame turns into colour.
 */
#include "fight/DefaultCharacterSelectionScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "fight/CharacterPose.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/fighting/CursorNavigation.h"
#include "platform/fighting/Framework.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

engine::Ref<DefaultCharacterSelectionScreen> DefaultCharacterSelectionScreen::Share;

namespace {

constexpr int kStartCharacter = 5;     // a fresh host's first choice
constexpr float kAxisPressed = 0.5f;   // an axis this far out counts as pressed
const glm::vec3 kSelectionStage{0.0f, 3.0f, -10.0f};  // what the selection camera looks at

fighting::Framework& framework(engine::Engine& e) { return e.service<fighting::Framework>(); }

// Reduces an axis to -1, 0 or 1. The threshold itself does not count: 0.5 gives 0, 0.6 gives 1 and
// -0.7 gives -1.
int axisSign(float v) { return v > kAxisPressed ? 1 : (v < -kAxisPressed ? -1 : 0); }

std::shared_ptr<render::Texture> picture(engine::Engine& e, const std::string& path) {
    return path.empty() ? nullptr : e.resources().load<render::Texture>(path);
}

}  // namespace

// ---- lifecycle ----------------------------------------------------------------

void DefaultCharacterSelectionScreen::awake() {
    CharacterSelectionScreen::awake();
    Share = ref<DefaultCharacterSelectionScreen>();
    // Taken here so that start can tell whether anyone changed a choice in between.
    choicesAtAwake_ = framework(engine()).choiceChanges();
    if (view) view->setActive(false);
}

void DefaultCharacterSelectionScreen::start() {
    auto& fw = framework(engine());
    // A fresh host starts from its own default choice, unless a caller already
    // chose through it (or cleared the choices) since it was created: the
    // bridge may create the host and select in one frame, before this runs.
    if (fw.choiceChanges() == choicesAtAwake_) {
        fw.setPlayer(1, nullptr);
        fw.setPlayer(2, nullptr);
        TrySelectCharacter(kStartCharacter);
    }
    selectableCharacters = fw.versusSelectableCharacters();
}

void DefaultCharacterSelectionScreen::onDestroy() {
    CharacterSelectionScreen::onDestroy();
    // Player 1's model is created without a parent, so it would not go away together with this
    // object; what the screen spawned is destroyed explicitly.
    for (auto* o : {gameObjectPlayer1.get(), gameObjectPlayer2.get(), background.get()})
        if (o) world().destroy(o);
    if (Share.get() == this) Share.reset();
}

// The order matters: the camera is saved before it is moved, closing is cleared before the first
// SetHoverIndex, which does nothing while closing is set, and the buttons are set up before the
// hovers that place the frames on them.
void DefaultCharacterSelectionScreen::OnShow() {
    for (auto& o : portraitModeOnly)
        if (o) o->setActive(displayMode == DisplayMode::CharacterPortrait);
    auto& fw = framework(engine());
    if (auto* cam = world().findWithTag("MainCamera")) {
        auto& t = cam->transform();
        auto* camera = cam->getComponent<render::Camera>();
        cameraBefore_ = {t.position(), t.eulerAngles(), camera ? camera->fieldOfView : 0.0f, true};
        const float pitch = glm::radians(fw.config.initialCameraRotation);
        const float d = fw.config.initialCameraDistance;
        // Puts the camera at distance d from the stage point, raised by the pitch, so that the
        // same pitch makes it look back at that point. With a pitch of 30 degrees and a distance
        // of 10 it stands at y = 3 + 5 = 8 and z = -10 - 8.66 = -18.66.
        t.setPosition(kSelectionStage + glm::vec3(0.0f, d * std::sin(pitch), -d * std::cos(pitch)));
        t.setEulerAngles({fw.config.initialCameraRotation, 0.0f, 0.0f});
        if (camera) camera->fieldOfView = fw.config.initialFieldOfView;
    }
    auto* canvas = view ? view->getComponent<ui::Canvas>() : nullptr;
    if (displayMode == DisplayMode::CharacterModel) {
        if (!background3dPrefab.empty() && !background)
            if (auto* b = world().instantiate(background3dPrefab)) background = b->ref();
        if (canvas) {
            // OnHide sets the overlay mode and a plane distance of 100 again; change both places
            // together.
            canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
            canvas->planeDistance = 0.1f;
        }
    }
    if (view) view->setActive(true);
    CharacterSelectionScreen::OnShow();
    closing = false;
    // DoFixedUpdate skips frames up to and including this number. Shown in frame 100, the screen
    // first reads input in frame 102.
    navigatedFrame_ = engine().time().frameCount() + 1;  // keys pressed to get here are not choices
    lastAxes_ = {};
    // No button counts as hovered yet, so a mouse already resting on one moves the cursor at the
    // first check.
    pointerHover_ = -1;

    characterButtonsWhiteList.clear();
    // With 8 buttons and 6 selectable characters, buttons 0 to 5 become choosable, while 6 and 7
    // show the placeholder sprite or, if there is none, are switched off.
    const int usable = hoverLimit();
    for (int i = 0; i < static_cast<int>(characters.size()); ++i) {
        ui::Image* image = characters[static_cast<std::size_t>(i)].get();
        if (!image) continue;
        auto& o = image->gameObject();
        if (i < usable) {
            o.setActive(true);
            image->sprite = picture(engine(), selectableCharacters[static_cast<std::size_t>(i)]->profilePictureSmall);
            image->color = glm::vec4(1.0f);
            auto* button = o.getComponent<ui::Button>();
            if (!button) button = &o.addComponent<ui::Button>();
            button->interactable = true;
            // The cursor, not the menus' focus, answers the arrows and the pad here.
            button->navigable = false;
            // The buttons outlive a hide, so without clearing, each further show would add another
            // selection call to the same click.
            button->onClick.clear();
            button->onClick.bind(kClassName, "TrySelectCharacter", [this, i] { TrySelectCharacter(i); });
            // Entries are added in character order, because stepCursor uses a player's hover index
            // as a position in this list.
            characterButtonsWhiteList.push_back(button->ref<ui::Button>());
        } else if (noCharacterSprite) {
            o.setActive(true);
            image->sprite = noCharacterSprite;
            if (auto* button = o.getComponent<ui::Button>()) button->interactable = false;
        } else {
            o.setActive(false);
        }
    }

    playShowSounds(music, onLoadSound, stopPreviousSoundEffectsOnLoad, delayBeforePlayingMusic);
    // Keeps the defaults inside the grid: with 6 usable buttons a default of 9 becomes 5. With
    // none usable the index is 0, which SetHoverIndex does not accept as valid, so no name,
    // picture or model is touched.
    const int last = std::max(0, usable - 1);
    SetHoverIndex(1, std::clamp(defaultCharacterPlayer1, 0, last));
    SetHoverIndex(2, std::clamp(defaultCharacterPlayer2, 0, last));
    if (portraitPlayer2 && displayMode == DisplayMode::CharacterPortrait) portraitPlayer2->gameObject().setActive(true);
}

void DefaultCharacterSelectionScreen::OnHide() {
    for (auto* slot : {&gameObjectPlayer1, &gameObjectPlayer2, &background}) {
        if (*slot) world().destroy(slot->get());
        // Emptied so that the next OnShow creates the background again and showModel does not
        // destroy a model twice.
        slot->reset();
    }
    if (auto* canvas = view ? view->getComponent<ui::Canvas>() : nullptr) {
        canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
        canvas->planeDistance = 100.0f;
    }
    CharacterSelectionScreen::OnHide();
    if (view) view->setActive(false);
    // The menus' camera as it was: whatever comes next (a menu, the bout's
    // camera) starts from the view it knows.
    if (cameraBefore_.saved)
        if (auto* cam = world().findWithTag("MainCamera")) {
            cam->transform().setPosition(cameraBefore_.position);
            cam->transform().setEulerAngles(cameraBefore_.euler);
            if (auto* camera = cam->getComponent<render::Camera>()) camera->fieldOfView = cameraBefore_.fieldOfView;
        }
    // The saved view is used once; a second OnHide without an OnShow leaves the camera where it is
    // by then.
    cameraBefore_.saved = false;
}

// ---- hovering and choosing ----------------------------------------------------

int DefaultCharacterSelectionScreen::hoverLimit() const {
    // A character needs both a list entry and a button to be hovered: 10 characters on 8 buttons
    // give a limit of 8.
    return std::min(selectableCount(), static_cast<int>(characters.size()));
}

// Brings the shown name, picture or model and the cursor frames in line with a new hover. An index
// out of range still goes to the base class and refreshes the flags, but changes none of those.
void DefaultCharacterSelectionScreen::SetHoverIndex(int player, int characterIndex) {
    if (closing) return;
    const int last = std::max(0, hoverLimit() - 1);
    // Both stored indices are pulled into range first, since the number of usable characters may
    // have shrunk since they were set. With 4 left, an old index of 6 becomes 3.
    p1HoverIndex = std::clamp(p1HoverIndex, 0, last);
    p2HoverIndex = std::clamp(p2HoverIndex, 0, last);
    CharacterSelectionScreen::SetHoverIndex(player, characterIndex);
    // The index is also checked against the configuration's character list, because showModel
    // looks the character up there and not in selectableCharacters.
    const bool valid = characterIndex >= 0 && characterIndex < hoverLimit() &&
                       characterIndex < static_cast<int>(framework(engine()).config.characters.size());
    if (valid) {
        const auto& c = *selectableCharacters[static_cast<std::size_t>(characterIndex)];
        auto* name = (player == 2 ? namePlayer2 : namePlayer1).get();
        if (name) name->text = c.characterName;
        if (displayMode == DisplayMode::CharacterPortrait) {
            if (auto* portrait = (player == 2 ? portraitPlayer2 : portraitPlayer1).get()) {
                auto big = picture(engine(), c.profilePictureBig);
                // Falls back to the small picture when the big one has no path or does not load.
                portrait->sprite = big ? big : picture(engine(), c.profilePictureSmall);
            }
        } else {
            showModel(player, characterIndex);
        }
        // All frames are placed, not just the moving player's, as the clamping above can shift the
        // other index too. The shared frame can use player 2's index because it is visible only
        // when both are equal.
        placeHud(hudPlayer1.get(), p1HoverIndex);
        placeHud(hudPlayer2.get(), p2HoverIndex);
        placeHud(hudBothPlayers.get(), p2HoverIndex);
    }
    UpdateHud();
}

// Replaces the player's display model. The old one goes first and its slot is emptied, so a model
// that cannot be created leaves an empty slot and not a reference to a destroyed object.
void DefaultCharacterSelectionScreen::showModel(int player, int characterIndex) {
    const auto& m = *framework(engine()).config.characters[static_cast<std::size_t>(characterIndex)];
    auto& slot = player == 2 ? gameObjectPlayer2 : gameObjectPlayer1;
    if (slot) world().destroy(slot.get());
    slot.reset();
    // Player 2's model is a child of this object, so its local angles below are relative to the
    // screen; player 1's has no parent.
    auto* model = world().instantiate(m.modelPath, player == 2 ? &gameObject() : nullptr);
    if (!model) return;
    slot = model->ref();
    poseModel(*model, m, player == 2 ? "State3" : "State2");
    auto& t = model->transform();
    if (player == 2) {
        if (m.legacyAnimation) t.localScale.x = -t.localScale.x;  // a legacy clip faces the other way
        t.setLocalEulerAngles({0.0f, -90.0f, 0.0f});
        t.setPosition({3.45f, 1.13f, -0.9f});
        return;
    }
    model->setTag("Player1");
    // Starts at x = -5, and the tween below slides it in to -2.5; the other two coordinates stay
    // as set here.
    t.localPosition = {-5.0f, -1.5f, -10.0f};
    t.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    t.localScale = glm::vec3(5.0f);
    tween::moveLocalX(*model, -2.5f, 0.8f);
}

void DefaultCharacterSelectionScreen::placeHud(animation::Animator* hud, int buttonIndex) {
    if (!hud || buttonIndex < 0 || buttonIndex >= static_cast<int>(characters.size())) return;
    auto* button = characters[static_cast<std::size_t>(buttonIndex)].get();
    if (!button) return;
    auto* from = button->gameObject().getComponent<ui::RectTransform>();
    auto* to = hud->gameObject().getComponent<ui::RectTransform>();
    // Copying the anchored position needs a RectTransform on both objects; otherwise the world
    // position is used.
    if (from && to) to->anchoredPosition = from->anchoredPosition;
    else hud->transform().setPosition(button->transform().position());
}

// Passes hovers and choices on to the cursor frames. On different buttons each player's own frame
// shows; on the same button both give way to the shared one, which counts as selected only when
// both players have chosen.
void DefaultCharacterSelectionScreen::UpdateHud() {
    auto& fw = framework(engine());
    const bool same = p1HoverIndex == p2HoverIndex;
    const bool chose1 = fw.player(1) != nullptr, chose2 = fw.player(2) != nullptr;
    if (auto* h = hudPlayer1.get()) {
        h->setBool("IsHidden", same);
        h->setBool("IsSelected", chose1);
    }
    if (auto* h = hudPlayer2.get()) {
        h->setBool("IsHidden", same);
        h->setBool("IsSelected", chose2);
    }
    if (auto* h = hudBothPlayers.get()) {
        h->setBool("IsHidden", !same);
        h->setBool("IsSelected", chose1 && chose2);
    }
    if (auto* p = prompt.get()) {
        // currentPlayer gives 0 when nobody is left to choose, which leads to the last text.
        const int player = currentPlayer();
        p->text = player == 1 ? "CHOOSE YOUR FIGHTER" : (player == 2 ? "CHOOSE YOUR OPPONENT" : "READY!");
    }
}

void DefaultCharacterSelectionScreen::OnCharacterSelectionAllowed(int characterIndex, int player) {
    CharacterSelectionScreen::OnCharacterSelectionAllowed(characterIndex, player);
    // The flags depend on the Framework's choices, so they are refreshed after the base class has
    // dealt with the selection.
    UpdateHud();
}

void DefaultCharacterSelectionScreen::TryDeselectCharacter(int player) {
    CharacterSelectionScreen::TryDeselectCharacter(player);
    UpdateHud();
}

// ---- the cursor -------------------------------------------------------------------

void DefaultCharacterSelectionScreen::MoveCursor(int player, int characterIndex) {
    // The index is compared before and after because SetHoverIndex may refuse or clamp the move; a
    // cursor that stays put makes no sound.
    const int before = hoverIndex(player);
    SetHoverIndex(player, characterIndex);
    if (hoverIndex(player) != before) playSound(moveCursorSound);
}

void DefaultCharacterSelectionScreen::MoveCursor(const NavigationInputs& controller) {
    auto& fw = framework(engine());
    int player = 0;
    // In a network game, 0 means the local player has already chosen, and the input is dropped.
    if (fw.gameMode() == fighting::GameMode::NetworkGame) player = fw.player(1) ? 0 : 1;  // the local player only
    else player = currentPlayer();
    if (player != 0) MoveCursor(controller, player);
}

void DefaultCharacterSelectionScreen::MoveCursor(const NavigationInputs& controller, int player) {
    // A player who has chosen keeps the cursor on that choice until it is taken back.
    if (framework(engine()).player(player)) return;
    // The axis values go in as they are, so a held axis steps on every call, unlike the overload
    // below, which steps once per press.
    stepCursor(player, controller.horizontal, controller.vertical, true, moveCursorSound);
}

void DefaultCharacterSelectionScreen::MoveCursor(int player, const NavigationInputs& in,
                                                 const std::shared_ptr<audio::AudioClip>& sound) {
    if (framework(engine()).player(player)) return;
    // An axis counts only in the frame it is pressed. Holding right gives 1 once and then 0, so
    // the cursor moves a single button.
    const float h = in.horizontalDown ? in.horizontal : 0.0f;
    const float v = in.verticalDown ? in.vertical : 0.0f;
    stepCursor(player, h, v, true, sound);
}

// Moves the cursor to the neighbouring button in the pressed direction, judged by where the
// buttons lie on the canvas and not by their order. A diagonal of right and up therefore steps up.
void DefaultCharacterSelectionScreen::stepCursor(int player, float horizontal, float vertical, bool allowWrap,
                                                 const std::shared_ptr<audio::AudioClip>& sound) {
    // Up or down replaces left or right.
    std::optional<input::Direction> direction;
    if (axisSign(horizontal) != 0) direction = horizontal > 0 ? input::Direction::Right : input::Direction::Left;
    if (axisSign(vertical) != 0) direction = vertical > 0 ? input::Direction::Up : input::Direction::Down;
    if (!direction) return;
    std::vector<glm::vec2> points;
    for (const auto& b : characterButtonsWhiteList) {
        auto* rt = b ? b->gameObject().getComponent<ui::RectTransform>() : nullptr;
        // A button without a position still adds a point, so that points and button list keep the
        // same indices.
        points.push_back(rt ? rt->anchoredPosition : glm::vec2(0.0f));
    }
    const int from = hoverIndex(player);
    // Wrapping round the edge needs both the caller's consent and the configuration's.
    const int next = fighting::nextCursorPoint(points, from, *direction,
                                               allowWrap && framework(engine()).config.selectionCursorWrap);
    // A negative result means there is no button to go to.
    if (next < 0 || next == from) return;
    SetHoverIndex(player, next);
    if (hoverIndex(player) != from) playSound(sound);
}

// Reads one player's axes and keys and works out fresh presses against the values of the previous
// call. Call it once per player and frame: a second call would compare the axes with themselves
// and find no press.
DefaultCharacterSelectionScreen::NavigationInputs DefaultCharacterSelectionScreen::readNavigation(int player) {
    NavigationInputs in;
    auto* input = engine().findService<input::Input>();
    if (!input) return in;
    // Player 1 has the keyboard and the pad; a second human would need axes of its own.
    in.horizontal = input->axis(player == 1 ? "Horizontal" : "P2Horizontal");
    in.vertical = input->axis(player == 1 ? "Vertical" : "P2Vertical");
    glm::vec2& last = lastAxes_[static_cast<std::size_t>(player == 2 ? 1 : 0)];
    // A press is a change of sign after the threshold. From 0.2 to 0.8 counts, from 0.8 to 0.9
    // does not, and a flip from 0.9 to -0.9 counts without passing through the centre.
    in.horizontalDown = axisSign(in.horizontal) != 0 && axisSign(in.horizontal) != axisSign(last.x);
    in.verticalDown = axisSign(in.vertical) != 0 && axisSign(in.vertical) != axisSign(last.y);
    last = {in.horizontal, in.vertical};
    // The confirm and cancel keys belong to player 1's reading; player 2's reading leaves both
    // flags as they start out.
    if (player == 1) {
        in.confirmDown = input->keyPressedThisFrame(SDLK_RETURN) || input->keyPressedThisFrame(SDLK_KP_ENTER) ||
                         input->keyPressedThisFrame(SDLK_SPACE);
        in.cancelDown = input->keyPressedThisFrame(SDLK_ESCAPE);
    }
    return in;
}

// The mouse over a button moves the cursor of the player choosing; a touch
// or a click on it chooses (the button's own click).
void DefaultCharacterSelectionScreen::followPointer() {
    int hovered = -1;
    for (std::size_t i = 0; i < characterButtonsWhiteList.size(); ++i)
        if (auto* b = characterButtonsWhiteList[i].get(); b && b->hovered) hovered = static_cast<int>(i);
    // Only a change of button moves the cursor, so a mouse left lying on one does not pull it back
    // after each arrow key.
    if (hovered >= 0 && hovered != pointerHover_)
        if (const int player = currentPlayer(); player != 0) MoveCursor(player, hovered);
    // Stored even when nobody is choosing, and as -1 off the buttons, so leaving a button and
    // returning to it counts as a new hover.
    pointerHover_ = hovered;
}

// Handles one frame's input: first the pointer, then the keys, so that a confirm in the same frame
// takes the button the mouse has just reached.
void DefaultCharacterSelectionScreen::DoFixedUpdate() {
    CharacterSelectionScreen::DoFixedUpdate();
    if (closing || !isShown()) return;
    // Keys are per frame; a long frame holds several steps but one press.
    const long long frame = engine().time().frameCount();
    if (frame <= navigatedFrame_) return;
    navigatedFrame_ = frame;
    followPointer();
    auto& fw = framework(engine());
    if (fw.isCPU(2)) {
        // One navigation for whoever is choosing: player 1, then player 2's opponent.
        const int player = currentPlayer();
        // Read before the check for a choosing player, so that the stored axes stay current;
        // otherwise an axis held since earlier would count as a fresh press once choosing resumes.
        const NavigationInputs in = readNavigation(1);
        if (player == 0) return;
        MoveCursor(player, in, moveCursorSound);
        // hoverIndex is asked again after the move, so an arrow and a confirm in one frame choose
        // the new button.
        if (in.confirmDown) TrySelectCharacter(hoverIndex(player), player);
        else if (in.cancelDown) TryDeselectCharacter();
        return;
    }
    for (int player = 1; player <= 2; ++player) {
        const NavigationInputs in = readNavigation(player);
        MoveCursor(player, in, moveCursorSound);
        if (in.confirmDown) TrySelectCharacter(hoverIndex(player), player);
        else if (in.cancelDown) TryDeselectCharacter(player);
        // Player 1's confirm or cancel may have closed the screen, in which case player 2's input
        // must not act on it any more.
        if (closing || !isShown()) return;
    }
}

// ---- the driver -------------------------------------------------------------------

void DefaultCharacterSelectionScreen::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    const std::string p = "DefaultCharacterSelectionScreen.Share.";
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(DefaultCharacterSelectionScreen&)> get) {
        // The getter is copied into the closure because it outlives this call, while Share is read
        // anew each time; with no screen alive the field reads "none".
        in.add(p + name, [get] {
            auto* s = Share.get();
            return s ? get(*s) : Inspector::of("none");
        });
    };
    in.add("DefaultCharacterSelectionScreen.Share", [] { return Inspector::of(Share ? "DefaultCharacterSelectionScreen" : "none"); });
    field("p1HoverIndex", [](auto& s) { return Inspector::of(s.p1HoverIndex); });
    field("p2HoverIndex", [](auto& s) { return Inspector::of(s.p2HoverIndex); });
    field("closing", [](auto& s) { return Inspector::of(s.closing); });
    field("isShown", [](auto& s) { return Inspector::of(s.isShown()); });
    field("displayMode", [](auto& s) {
        return Inspector::enumValue(s.displayMode == DisplayMode::CharacterModel ? "CharacterModel" : "CharacterPortrait",
                                    static_cast<int>(s.displayMode));
    });
    field("selectableCharacters", [](auto& s) { return Inspector::of(static_cast<int>(s.selectableCharacters.size())); });
    field("characterButtonsWhiteList",
          [](auto& s) { return Inspector::of(static_cast<int>(s.characterButtonsWhiteList.size())); });
    field("namePlayer1", [](auto& s) { return Inspector::of(s.namePlayer1 ? s.namePlayer1->text : std::string()); });
    field("namePlayer2", [](auto& s) { return Inspector::of(s.namePlayer2 ? s.namePlayer2->text : std::string()); });
    field("currentPlayer", [](auto& s) { return Inspector::of(s.currentPlayer()); });
}

// ---- cursor frames ----------------------------------------------------------------

void SelectionCursorFrame::update() {
    // The flags come from UpdateHud. A frame without an animator counts as visible and not
    // selected, so it keeps breathing.
    auto* animator = getComponent<animation::Animator>();
    const bool hidden = animator && animator->getBool("IsHidden");
    const bool selected = animator && animator->getBool("IsSelected");
    // Unscaled time keeps the pulse going when game time is slowed or stopped. The alpha below
    // swings between 0.5 and 1, one breath taking 2π / 6, about 1.05 seconds.
    pulse_ += engine().time().unscaledDeltaTime();
    // A waiting cursor breathes; a chosen one stands still in gold.
    const float alpha = hidden ? 0.0f : (selected ? 1.0f : 0.75f + 0.25f * std::cos(pulse_ * 6.0f));
    const glm::vec3 rgb = glm::vec3(selected ? selectedColor : color);
    // Images take on the frame's colour entirely, while texts keep their own and are only shown or
    // hidden, so a label stays steady as its frame breathes.
    for (auto* image : gameObject().getComponentsInChildren<ui::Image>(true)) image->color = glm::vec4(rgb, alpha);
    for (auto* text : gameObject().getComponentsInChildren<ui::Text>(true)) text->color.a = hidden ? 0.0f : 1.0f;
}
