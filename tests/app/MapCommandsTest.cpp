// The driver's map commands against a live level map.
#include "app/MapCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../platform/levelmap/MapFixture.h"
#include "app/Driver.h"

namespace {

class MapCommands : public maptest::MapFixture {
protected:
    // Each call gives the script to a new Driver, so the line numbers in failure messages start
    // again from 1, while the engine and the map are kept between calls. The driver's normal
    // output is dropped, and err_ holds the error text of the latest call only.
    int run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        app::Driver driver(engine, out, err);
        const int code = driver.run(in);
        err_ = err.str();
        return code;
    }
    std::string err_;
};

TEST_F(MapCommands, MapLevelPicksAnOpenLevelAsAPlayerDoes) {
    win(1, 5);
    for (bool confirmation : {false, true}) {
        SCOPED_TRACE(confirmation ? "with confirmation" : "without");
        open(40, confirmation);
        selected.clear();
        reached.clear();
        // With win(1, 5) done, level 6 can be picked too. Each expect-field line runs straight
        // after a map-level, so that command must not hand over before the walk has ended:
        // characterLevel has to be 2 and walking false by then.
        ASSERT_EQ(run("map-level 2\n"
                      "expect-field LevelMap.characterLevel 2\n"
                      "map-level 6\n"
                      "expect-field LevelMap.walking false\n"),
                  0)
            << err_;
        EXPECT_EQ(selected, (std::vector<int>{2, 6}));
        EXPECT_EQ(reached, (std::vector<int>{2, 6}));
        engine.world().destroy(map->gameObject().root());
        step();
    }
}

TEST_F(MapCommands, MapLevelFailsWithAClearLine) {
    ASSERT_EQ(run("map-level 1\n"), 1);
    EXPECT_EQ(err_, "line 1: map-level needs a level map on screen, and none is\n");
    win(1, 5);
    open(12);
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"map-level 9", "line 1: map-level 9: level 9 is locked\n"},
        {"map-level 13", "line 1: map-level 13: the map has levels 1 to 12\n"},
        {"map-teleport 13", "line 1: map-teleport 13: the map has levels 1 to 12\n"},
        {"map-level 0", "line 1: map-level and map-teleport take a level number from 1, not \"0\"\n"},
        {"map-teleport x", "line 1: map-level and map-teleport take a level number from 1, not \"x\"\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        // The whole error text is compared, so a failure must leave exactly this one line with its
        // newline. Level 9 is within the map's 12 and is refused as locked, while 13 is refused by
        // range.
        EXPECT_EQ(err_, c.failure);
    }
    // A dialog over the map gets the tap instead.
    auto& dialog = engine.world().create("Dialog");
    dialog.addComponent<ui::Canvas>().sortingOrder = 20;
    dialog.addComponent<ui::RectTransform>().stretch();
    dialog.addComponent<ui::Image>().color = {0, 0, 0, 0.5f};
    // Level 3 could be picked without the dialog, so only the dialog stops this tap. The empty
    // selected below also covers the failed picks in the table.
    EXPECT_EQ(run("map-level 3"), 1);
    EXPECT_EQ(err_, "line 1: map-level 3: the marker cannot be tapped (under Dialog)\n");
    EXPECT_TRUE(selected.empty());
}

TEST_F(MapCommands, MapTeleportGoesThroughTheHook) {
    win(1, 5);
    open(12);
    std::vector<int> asked;
    map->teleportHook = [&](int level) {
        asked.push_back(level);
        return level != 8;  // the game acts on 8 itself
    };
    ASSERT_EQ(run("map-teleport 3\n"
                  "expect-field LevelMap.characterLevel 3\n"
                  "map-teleport 8\n"
                  "expect-field LevelMap.characterLevel 3\n"),
              0)
        << err_;
    // The hook is asked about both levels, and its false for 8 leaves the character at 3. A
    // teleport records no arrival, unlike map-level.
    EXPECT_EQ(asked, (std::vector<int>{3, 8}));
    EXPECT_TRUE(reached.empty());
}

}  // namespace
