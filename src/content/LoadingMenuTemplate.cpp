// The loading overlay: the game's name over a bar that fills as the next
// scene loads. It belongs to the old scene, so the new one replaces it.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/UiKit.h"
#include "platform/engine/Engine.h"

namespace content {

using namespace kit;

namespace {

// Fills the bar from the scene loader's progress. Before a load starts (the
// first scene waits for the ad configuration) the bar creeps towards half,
// so the screen never looks stuck; it never runs backwards.
class LoadingBar : public engine::Component {
    IR_COMPONENT(LoadingBar)
public:
    static constexpr float kWaitShare = 0.5f;  // of the bar, filled while nothing loads yet
    engine::Ref<ui::Image> fill;
    engine::Ref<ui::Text> percent;

    float shown() const { return shown_; }

    void update() override {
        const float dt = engine().time().unscaledDeltaTime();
        waited_ += dt;
        const auto& scenes = engine().scenes();
        float target = kWaitShare * (1.0f - std::exp(-waited_ / 2.0f));
        // A load under way takes the rest of the bar: a quarter at its start,
        // full as the new scene is built.
        if (scenes.isLoading()) target = std::max(target, 0.25f + 0.75f * scenes.loadProgress());
        // Eased, quick enough that a load of a few frames shows the bar fill.
        shown_ = std::clamp(shown_ + std::max(0.0f, target - shown_) * std::min(1.0f, dt * 30.0f), 0.0f, 1.0f);
        if (auto* f = fill.get()) f->fillAmount = shown_;
        if (auto* t = percent.get()) t->text = "LOADING " + std::to_string(static_cast<int>(std::lround(shown_ * 100.0f))) + "%";
    }

private:
    float shown_ = 0.0f;
    float waited_ = 0.0f;
};

}  // namespace

void registerLoadingMenu(engine::Resources& r) {
    r.addTemplate("SubMenus/LoadingMenu", [](engine::GameObject& root) {
        canvas(root, 100);
        fill(root, "Backdrop").addComponent<ui::Image>().color = {0.03f, 0.04f, 0.07f, 1.0f};
        auto& title = text(root, "Title", {{0.5f, 0.5f}, {0, 90}, {900, 120}}, "IRON RING", 96, kGold,
                           ui::TextAlign::MiddleCenter, true);
        title.outline = true;
        panel(root, "Trim", {{0.5f, 0.5f}, {0, 22}, {420, 6}}, kAccent, 3);
        auto& bar = root.addComponent<LoadingBar>();
        auto& frame = panel(root, "BarFrame", {{0.5f, 0.5f}, {0, -64}, {620, 34}}, kPanelLight, 17);
        auto& filling = image(frame, "BarFill", {{0, 0.5f}, {5, 0}, {610, 24}, {0, 0.5f}}, kAccent);
        filling.cornerRadius = 12;
        filling.fillAmount = 0.0f;
        bar.fill = filling.ref<ui::Image>();
        bar.percent = text(root, "Loading", {{0.5f, 0.5f}, {0, -118}, {600, 50}}, "LOADING 0%", 28, kMuted,
                           ui::TextAlign::MiddleCenter, true).ref<ui::Text>();
    });
}

}  // namespace content
