// The fighting framework's host and screens as this game dresses them.
#include "content/Menus.h"
#include "content/UiKit.h"
#include "fight/BridgeScreens.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/Screens.h"

namespace content {

using namespace kit;

void registerFrameworkTemplates(engine::Resources& r) {
    r.addTemplate("Prefabs/Brawlix Bridge", [](engine::GameObject& root) {
        auto& w = root.world();
        w.create("CharacterSelection", &root).addComponent<fighting::CharacterSelectionScreen>();
        w.create("StageSelection", &root).addComponent<fighting::StageSelectionScreen>();
    });

    r.addTemplate("Framework/LoadingScreen", [](engine::GameObject& root) {
        canvas(root, 90);
        fill(root, "Backdrop").addComponent<ui::Image>().color = {0.02f, 0.02f, 0.04f, 0.96f};
        text(root, "Title", {{0.5f, 0.5f}, {0, 40}, {800, 80}}, "GET READY", 56, kGold, ui::TextAlign::MiddleCenter, true);
        text(root, "Hint", {{0.5f, 0.5f}, {0, -30}, {800, 40}}, "The bout is about to begin", 26, kMuted);
        root.addComponent<LoadingBattleScreen>();
    });

    r.addTemplate("Framework/OptionsScreen", [](engine::GameObject& root) {
        canvas(root, 20);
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
               [&options] { options.closeButtonClicked(); }, kAccent, 28);
    });
}

}  // namespace content
