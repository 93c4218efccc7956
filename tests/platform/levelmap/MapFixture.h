#pragma once
// An engine with the input service and a level map on a full-screen 1280×720
// canvas (one canvas unit per pixel), built as a template builds it, with
// in-memory progress and the events it raises written down. Headless: the
// rules need no pictures.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace maptest {

class MapFixture : public ::testing::Test {
protected:
    static engine::EngineOptions options() {
        engine::EngineOptions o = engine::EngineOptions::inMemory(1);
        o.device.headless = true;
        return o;
    }

    MapFixture() : engine(options()), input(engine.service<input::Input>()) {}

    levelmap::LevelMap& open(int count = 12, bool confirmation = false) {
        levelmap::LevelMap* made = nullptr;
        {
            engine::World::BuildScope scope(engine.world());
            auto& root = engine.world().create("MapMenu");
            root.addComponent<ui::Canvas>();
            root.addComponent<ui::RectTransform>().stretch();
            auto& holder = engine.world().create("Map", &root);
            holder.addComponent<ui::RectTransform>().stretch();
            made = &holder.addComponent<levelmap::LevelMap>();
            made->levelCount = count;
            made->confirmationEnabled = confirmation;
            made->setStars(stars);
        }
        map = made;
        map->levelSelected.add([this](int level) { selected.push_back(level); });
        map->levelReached.add([this](int level) { reached.push_back(level); });
        map->lockedPicked.add([this](int level) { locked.push_back(level); });
        return *map;
    }

    // Levels from..to won with that many stars.
    void win(int from, int to, int count = 3) {
        for (int level = from; level <= to; ++level) stars->set(level, count);
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(1.0f / 60.0f);
    }
    void walkThere() {
        for (int i = 0; i < 600 && map->walking(); ++i) step();
    }
    // Where a level's marker is drawn, in SDL pixels (y down).
    glm::vec2 markerPixel(int level) const {
        const glm::vec2 at = map->layout().marker(level);
        return {at.x, 720.0f - (at.y - map->scroll())};
    }
    void tapAt(glm::vec2 px) {
        input.pointerDown(px);
        input.pointerUp(px);
        step();
    }
    void key(SDL_Keycode code) {
        input.keyDown(code);
        step();
        input.keyUp(code);
        step();
    }

    engine::Engine engine;
    input::Input& input;
    std::shared_ptr<levelmap::InMemoryLevelStars> stars = std::make_shared<levelmap::InMemoryLevelStars>();
    levelmap::LevelMap* map = nullptr;
    std::vector<int> selected, reached, locked;
};

}  // namespace maptest
