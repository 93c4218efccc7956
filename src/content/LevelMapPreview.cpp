// "Dev/LevelMap": the level map with made-up progress, for developers to look
// at, for screenshots and for the map benchmark. Half the career is won, with
// a few mystery boxes beside the road.
#include <memory>
#include <string>

#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/levelmap/MapArt.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

// Answers clicks on the preview's boxes: it logs the box's name and removes the box, with no
// reward and no menu.
class LevelMapPreview : public engine::Component {
    IR_COMPONENT(LevelMapPreview)
public:
    void openBox(engine::GameObject& box) {
        engine().log().info("Preview: box " + box.name() + " opened");
        // Comes after the log line, which still needs the box for its name.
        world().destroy(&box);
    }
};

constexpr int kWonLevels = 24;
// Each must lie within the map's 50 levels. The first four stand at won levels, the last three
// (31, 38, 45) past the 24th, so boxes show on both sides of the progress.
constexpr int kBoxLevels[] = {4, 9, 16, 23, 31, 38, 45};

}  // namespace

void registerLevelMapPreview(engine::Resources& resources) {
    resources.addTemplate("Dev/LevelMap", [](engine::GameObject& root) {
        kit::canvas(root);
        auto& preview = root.addComponent<LevelMapPreview>();
        auto stars = std::make_shared<levelmap::InMemoryLevelStars>();
        // The test for 5 comes before the test for 3: level 15 gets 1 star, level 9 gets 2 and
        // level 7 gets 3.
        for (int level = 1; level <= kWonLevels; ++level) stars->set(level, level % 5 == 0 ? 1 : level % 3 == 0 ? 2 : 3);

        auto& holder = kit::fill(root, "Map");
        auto& map = holder.addComponent<levelmap::LevelMap>();
        map.levelCount = 50;
        map.confirmationEnabled = true;
        map.title = "CAREER MAP";
        map.setStars(stars);
        map.build();

        const bool art = !root.world().engine().options().device.headless;
        for (int i = 0; i < static_cast<int>(std::size(kBoxLevels)); ++i) {
            const int level = kBoxLevels[i];
            // The box is placed relative to its level's marker, so the marker's position is taken
            // off the roadside point.
            const glm::vec2 offset = map.layout().beside(level, 128.0f) - map.layout().marker(level);
            auto& box = map.attach(std::to_string(i + 1), level, offset, {84, 84});
            auto& image = box.addComponent<ui::Image>();
            // A headless run skips the picture, but the box and its button are still made.
            if (art) image.sprite = levelmap::sprite(root.world().engine().resources(), levelmap::Sprite::GiftBox);
            box.addComponent<ui::Button>().onClick.bind("LevelMapPreview", "openBox",
                                                        [&preview, &box] { preview.openBox(box); });
        }
    });
}

}  // namespace content
