#pragma once
// The game's character selection screen, on the framework host the fight
// bridge creates. Its everyday job is silent: the bridge selects the player's
// fighter and the opponent through it. Shown as a screen it is a grid of
// character buttons with a cursor frame per player; the hovered characters
// show as portraits or as animated models, and each player confirms or
// takes back a choice.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/fighting/Screens.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

namespace engine { class Inspector; }

class DefaultCharacterSelectionScreen : public fighting::CharacterSelectionScreen {
    IR_COMPONENT(DefaultCharacterSelectionScreen)
public:
    enum class DisplayMode { CharacterPortrait = 0, CharacterModel = 1 };

    // One player's navigation for a step: the axes, and which of them and of
    // the confirm and cancel buttons were pressed just now.
    struct NavigationInputs {
        float horizontal = 0.0f;
        float vertical = 0.0f;
        bool horizontalDown = false;
        bool verticalDown = false;
        bool confirmDown = false;
        bool cancelDown = false;
    };

    static engine::Ref<DefaultCharacterSelectionScreen> Share;  // the latest instance

    std::shared_ptr<audio::AudioClip> onLoadSound, music;  // moveCursorSound, selectSound, cancelSound: Screen's
    bool stopPreviousSoundEffectsOnLoad = false;
    float delayBeforePlayingMusic = 0.1f;
    engine::Ref<ui::Text> namePlayer1, namePlayer2;
    DisplayMode displayMode = DisplayMode::CharacterPortrait;
    engine::Ref<ui::Image> portraitPlayer1, portraitPlayer2;
    std::string background3dPrefab;  // template path of the scenery behind the models; empty: none
    glm::vec3 positionPlayer1{-4.0f, 0.0f, 0.0f}, positionPlayer2{4.0f, 0.0f, 0.0f};  // kept, not used for placement
    std::vector<engine::Ref<ui::Image>> characters;  // the grid's buttons, in character order
    engine::Ref<animation::Animator> hudPlayer1, hudPlayer2, hudBothPlayers;
    std::shared_ptr<render::Texture> noCharacterSprite;
    int defaultCharacterPlayer1 = 0;
    int defaultCharacterPlayer2 = 999;  // clamped to the last character
    std::vector<engine::Ref<ui::Button>> characterButtonsWhiteList;
    engine::Ref<engine::GameObject> background, gameObjectPlayer1, gameObjectPlayer2;
    // The screen's visible part, inactive while the screen works silently.
    engine::Ref<engine::GameObject> view;
    engine::Ref<ui::Text> prompt;  // whose turn it is
    // Backdrops and portrait frames that would hide the models: shown in portrait mode only.
    std::vector<engine::Ref<engine::GameObject>> portraitModeOnly;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void OnShow() override;
    void OnHide() override;
    void DoFixedUpdate() override;
    void SetHoverIndex(int player, int characterIndex) override;
    void OnCharacterSelectionAllowed(int characterIndex, int player) override;
    void TryDeselectCharacter(int player) override;
    using fighting::CharacterSelectionScreen::TryDeselectCharacter;
    using fighting::CharacterSelectionScreen::TrySelectCharacter;

    void UpdateHud();
    void MoveCursor(int player, int characterIndex);
    // A controller's raw axes, held or not, for the player choosing now (in a
    // network game only the local player, player 1).
    void MoveCursor(const NavigationInputs& controller);
    void MoveCursor(const NavigationInputs& controller, int player);
    // Fresh presses only; confirm and cancel are the step's business.
    void MoveCursor(int player, const NavigationInputs& inputs, const std::shared_ptr<audio::AudioClip>& sound);

    // "DefaultCharacterSelectionScreen.Share.p1HoverIndex" … for the driver.
    static void registerFields(engine::Inspector& inspector);

private:
    int hoverLimit() const;  // selectable characters that have a button
    void showModel(int player, int characterIndex);
    void placeHud(animation::Animator* hud, int buttonIndex);
    // Moves from the hovered button along the axis, among the white list.
    void stepCursor(int player, float horizontal, float vertical, bool allowWrap,
                    const std::shared_ptr<audio::AudioClip>& sound);
    NavigationInputs readNavigation(int player);
    void followPointer();

    long long choicesAtAwake_ = 0;
    long long navigatedFrame_ = -1;
    std::array<glm::vec2, 2> lastAxes_{};
    int pointerHover_ = -1;
    // The camera as OnShow found it, given back on hide.
    struct CameraView {
        glm::vec3 position{0.0f};
        glm::vec3 euler{0.0f};
        float fieldOfView = 0.0f;
        bool saved = false;
    } cameraBefore_;
};

// A cursor frame of the selection grid: shows what its animator's "IsHidden"
// and "IsSelected" say (hidden, or gold once its player has chosen).
class SelectionCursorFrame : public engine::Component {
    IR_COMPONENT(SelectionCursorFrame)
public:
    glm::vec4 color{1.0f};
    glm::vec4 selectedColor{1.0f, 0.82f, 0.25f, 1.0f};
    void update() override;

private:
    float pulse_ = 0.0f;
};
