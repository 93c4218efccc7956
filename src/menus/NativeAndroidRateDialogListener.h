#pragma once
// The rate prompt after a won bout: the game stands still while it is up; the
// player picks a star, and four or five stars lead to the store page. "Later"
// records nothing, so the prompt comes again after the next win.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace engine { class Inspector; }
namespace render { class Texture; }
namespace ui { class Button; class Image; class Text; }

class NativeAndroidRateDialogListener : public engine::Component {
    IR_COMPONENT(NativeAndroidRateDialogListener)
public:
    static constexpr const char* kTemplate = "NativeAndroidRateDialogMenu";
    static constexpr const char* kFreeze = "RatePrompt";
    static constexpr const char* kStoreText = "RATE GAME IN PLAY STORE";
    static constexpr int kStoreFromIndex = 3;  // the fourth star and up

    engine::Ref<ui::Image> gameIcon;
    std::shared_ptr<render::Texture> passiveStar;
    std::shared_ptr<render::Texture> activeStar;
    engine::Ref<ui::Text> description;
    engine::Ref<ui::Text> title;
    // Star pictures in order; their buttons are named after their index.
    std::vector<engine::Ref<ui::Image>> stars;
    engine::Ref<engine::GameObject> finalPanel;
    engine::Ref<ui::Button> rateButton;
    int index = 1;

    void awake() override;
    void onDestroy() override;
    void starsClicked(engine::GameObject& button);
    void rateInStoreClicked();
    void laterBtnClicked();

    static void registerFields(engine::Inspector& inspector);

private:
    void close();
};
