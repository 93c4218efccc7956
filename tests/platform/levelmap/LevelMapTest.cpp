#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "MapFixture.h"
#include "platform/ui/Layout.h"

namespace maptest {
namespace {

using levelmap::LevelMap;

class LevelMapRules : public MapFixture {
protected:
    engine::GameObject& child(int level, const char* name) { return *map->marker(level)->find(name); }
    int activeStars(int level) {
        int n = 0;
        for (const char* s : {"Star1", "Star2", "Star3"}) n += child(level, s).activeSelf();
        return n;
    }
    static glm::vec2 pixelOf(const engine::GameObject& o) {
        const glm::vec2 c = ui::screenRect(o, {1280, 720}).center();
        return {c.x, 720.0f - c.y};
    }
    glm::vec2 markerAt(int level) { return map->marker(level)->getComponent<ui::RectTransform>()->anchoredPosition; }
};

TEST_F(LevelMapRules, MarkersShowTheStarsAndLocksOfTheStore) {
    win(1, 2);
    stars->set(3, 1);
    stars->set(4, 7);   // out of range: shown as 3, and logged
    stars->set(5, -3);  // open, below range: shown as none, and logged; 6 stays locked behind it
    stars->set(6, -2);  // behind a locked level: still locked
    open(8);
    struct Case {
        int level;
        bool locked;
        int stars;
    };
    const Case cases[] = {{1, false, 3}, {2, false, 3}, {3, false, 1}, {4, false, 3},
                          {5, false, 0}, {6, true, 0},  {7, true, 0},  {8, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(map->lockShown(c.level), c.locked);
        EXPECT_EQ(map->starsShown(c.level), c.stars);
        EXPECT_EQ(child(c.level, "Lock").activeSelf(), c.locked);
        EXPECT_EQ(child(c.level, "Number").activeSelf(), !c.locked);
        EXPECT_EQ(activeStars(c.level), c.stars > 0 ? 3 : 0);  // won markers show all three slots
    }
    EXPECT_EQ(map->currentLevel(), 5);
    EXPECT_EQ(map->characterLevel(), 5);  // the character starts at the current level
    EXPECT_TRUE(engine.log().contains("level 4 has 7 stars stored; showing 3"));
    EXPECT_TRUE(engine.log().contains("level 5 has -3 stars stored; showing 0"));
    map->refresh();  // each bad value is told once, not every time the map looks again
    const auto told = std::count_if(engine.log().lines().begin(), engine.log().lines().end(),
                                    [](const auto& line) { return line.text.find("stars stored") != std::string::npos; });
    EXPECT_EQ(told, 2);
    EXPECT_EQ(map->levels()->children().size(), 8u);
    EXPECT_EQ(map->levels()->children()[2].get(), map->marker(3));  // markers in level order
}

TEST_F(LevelMapRules, CompletingALevelGoesThroughTheStoreAndRefreshesTheMarkers) {
    win(1, 2);
    open(8);
    map->completeLevel(3, 2);
    EXPECT_EQ(map->starsShown(3), 2);
    EXPECT_FALSE(map->lockShown(4));
    EXPECT_EQ(map->currentLevel(), 4);
    map->completeLevel(3, 1);  // a replay never lowers the stars
    EXPECT_EQ(map->starsShown(3), 2);
    map->completeLevel(6, 3);  // locked: left alone
    EXPECT_TRUE(map->lockShown(6));
    EXPECT_EQ(stars->stars(6), 0);
    for (auto [level, count] : {std::pair{0, 3}, {9, 3}, {4, 0}, {4, 4}}) map->completeLevel(level, count);
    EXPECT_EQ(stars->stars(4), 0);
    EXPECT_TRUE(engine.log().contains("cannot complete level 4 with 4 stars"));
}

TEST_F(LevelMapRules, APickedLevelIsReachedWhenTheCharacterGetsThere) {
    win(1, 5);
    open(8);
    ASSERT_EQ(map->characterLevel(), 6);
    map->pick(2);
    EXPECT_EQ(selected, std::vector<int>{2});
    step(10);
    EXPECT_TRUE(map->walking());
    EXPECT_TRUE(reached.empty());
    walkThere();
    EXPECT_EQ(reached, std::vector<int>{2});
    EXPECT_EQ(map->characterLevel(), 2);
    EXPECT_EQ(glm::length(map->characterPosition() - map->layout().marker(2)), 0.0f);

    map->pick(2);  // already there: at once
    EXPECT_EQ(reached, (std::vector<int>{2, 2}));

    map->pick(5);  // changing one's mind on the way: only the last pick is reached
    step(5);
    map->pick(4);
    walkThere();
    EXPECT_EQ(reached, (std::vector<int>{2, 2, 4}));
    map->walkTo(1);  // a walk the game asks for reaches nothing
    walkThere();
    EXPECT_EQ(map->characterLevel(), 1);
    EXPECT_EQ(reached.size(), 3u);
}

TEST_F(LevelMapRules, WithConfirmationTheFirstPickSelectsAndTheSecondConfirms) {
    win(1, 5);
    open(8, true);
    auto playButton = [&] { return map->gameObject().findInDescendants("Play"); };
    auto pickBy = [&](int level) { map->pick(level); };
    auto highlight = [&](int level) {
        while (map->highlightedLevel() != level) key(map->highlightedLevel() < level ? SDLK_UP : SDLK_DOWN);
        key(SDLK_RETURN);
    };
    const struct {
        const char* how;
        int level;
        std::function<void(int)> select, confirm;
    } cases[] = {
        {"the marker again", 3, pickBy, pickBy},
        {"a tap on the play button", 2, pickBy, [&](int) { tapAt(pixelOf(*playButton())); }},
        {"Return on the highlighted level", 4, highlight, [&](int) { key(SDLK_RETURN); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const std::size_t before = reached.size();
        c.select(c.level);
        step(40);  // the view settles on the selection
        EXPECT_EQ(selected.back(), c.level);
        EXPECT_EQ(map->selectedLevel(), c.level);
        ASSERT_NE(playButton(), nullptr);
        EXPECT_TRUE(playButton()->activeInHierarchy());
        EXPECT_EQ(reached.size(), before);
        c.confirm(c.level);
        walkThere();
        EXPECT_EQ(reached.back(), c.level);
        EXPECT_EQ(map->selectedLevel(), 0);
        step();
        EXPECT_FALSE(playButton()->activeInHierarchy());
    }
    // Picking another level while one waits moves the selection there.
    map->pick(5);
    map->pick(1);
    EXPECT_EQ(map->selectedLevel(), 1);
    map->confirm();
    walkThere();
    EXPECT_EQ(reached.back(), 1);
}

TEST_F(LevelMapRules, LockedLevelsOnlyShake) {
    win(1, 3);
    open(8);
    const glm::vec2 home = markerAt(6);
    map->pick(6);
    step(3);
    EXPECT_NE(markerAt(6).x, home.x);
    tapAt(markerPixel(7));  // a tap does the same
    step(40);
    EXPECT_EQ(markerAt(6), home);
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(locked, (std::vector<int>{6, 7}));
    EXPECT_EQ(map->characterLevel(), 4);
}

TEST_F(LevelMapRules, ATeleportAsksTheGameFirst) {
    win(1, 3);
    struct Case {
        const char* hook;
        std::function<bool(int)> answer;
        int target, headedFor;
    };
    const Case cases[] = {
        {"no hook", nullptr, 7, 7},  // the map knows no rule about locked levels
        {"a hook that lets it", [](int) { return true; }, 2, 2},
        {"a hook that stops it", [](int) { return false; }, 6, 1},  // the walk goes on
    };
    open(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        map->teleportTo(4);
        map->pick(1);  // on the way somewhere
        step(3);
        std::vector<int> asked;
        map->teleportHook = nullptr;
        if (c.answer)
            map->teleportHook = [&asked, answer = c.answer](int level) {
                asked.push_back(level);
                return answer(level);
            };
        EXPECT_EQ(map->teleportTo(c.target), c.headedFor == c.target);
        if (c.answer) {
            EXPECT_EQ(asked, std::vector<int>{c.target});
        }
        EXPECT_EQ(map->characterLevel(), c.headedFor);
        if (c.headedFor == c.target) {
            EXPECT_FALSE(map->walking());
            step(200);
            EXPECT_TRUE(reached.empty()) << "a teleport cancels the pick's walk";
        }
        map->teleportHook = nullptr;
        walkThere();
        reached.clear();
    }
    EXPECT_FALSE(map->teleportTo(0));
    EXPECT_FALSE(map->teleportTo(9));
}

TEST_F(LevelMapRules, ScrollingStopsAtBothEnds) {
    open(12);
    const float top = map->maxScroll();
    ASSERT_GT(top, 1000.0f);
    auto drag = [&](float dy, int moves, int framesEach, int heldStill = 0) {
        glm::vec2 at{640, 360};
        input.pointerDown(at);
        for (int i = 0; i < moves; ++i) {
            at.y += dy / static_cast<float>(moves);
            input.pointerMove(at);
            step(framesEach);
        }
        step(heldStill);
        input.pointerUp(at);
    };
    const struct {
        const char* how;
        std::function<void(float sign)> scroll;  // +1: towards the top
    } ways[] = {
        {"set", [&](float sign) { map->setScroll(sign * 1e5f); }},
        {"drag", [&](float sign) { drag(sign * 4000.0f, 20, 1); }},  // dragging down shows what lies above
        {"wheel", [&](float sign) {
             input.pointerMove({640, 360});  // the wheel scrolls what the mouse is over
             input.wheel(sign * 60.0f);
         }},
        {"flick", [&](float sign) { drag(sign * 450.0f, 3, 1); }},
        {"finger", [&](float sign) {
             // As a phone reports a drag: the finger, and the mouse SDL makes of it.
             glm::vec2 at{640, 360};
             auto send = [&](Uint32 fingerType, Uint32 mouseType) {
                 SDL_Event f{};
                 f.type = fingerType;
                 f.tfinger.touchId = 1;
                 f.tfinger.fingerId = 7;
                 f.tfinger.x = at.x / 1280.0f;
                 f.tfinger.y = at.y / 720.0f;
                 input.handleEvent(f, {1280, 720});
                 SDL_Event m{};
                 m.type = mouseType;
                 if (mouseType == SDL_MOUSEMOTION) {
                     m.motion.which = SDL_TOUCH_MOUSEID;
                     m.motion.x = static_cast<Sint32>(at.x);
                     m.motion.y = static_cast<Sint32>(at.y);
                 } else {
                     m.button.which = SDL_TOUCH_MOUSEID;
                     m.button.button = SDL_BUTTON_LEFT;
                     m.button.x = static_cast<Sint32>(at.x);
                     m.button.y = static_cast<Sint32>(at.y);
                 }
                 input.handleEvent(m, {1280, 720});
             };
             for (int stroke = 0; stroke < 3; ++stroke) {  // the screen is shorter than the way
                 at.y = sign > 0 ? 40.0f : 680.0f;
                 send(SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN);
                 for (int i = 0; i < 16; ++i) {
                     at.y += sign * 40.0f;
                     send(SDL_FINGERMOTION, SDL_MOUSEMOTION);
                     step();
                 }
                 send(SDL_FINGERUP, SDL_MOUSEBUTTONUP);
             }
         }},
    };
    for (const auto& way : ways)
        for (float sign : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(way.how) + (sign > 0 ? " up" : " down"));
            map->setScroll(top * 0.5f);
            step();
            way.scroll(sign);
            const float released = map->scroll();
            step(2);
            if (std::string(way.how) == "flick") {
                EXPECT_NE(map->scroll(), released) << "a flick carries on";
            }
            step(300);
            EXPECT_EQ(map->scroll(), sign > 0 ? top : 0.0f);
        }
    // A slow drag that stops before letting go does not fly on.
    map->setScroll(top * 0.5f);
    drag(200.0f, 10, 2, 10);
    const float still = map->scroll();
    step(30);
    EXPECT_EQ(map->scroll(), still);
}

TEST_F(LevelMapRules, TapsLandOnTheMarkerDrawnThere) {
    win(1, 11);
    open(12);
    for (float share : {0.0f, 0.37f, 1.0f}) {
        map->setScroll(map->maxScroll() * share);
        step();
        for (int level = 1; level <= 12; ++level) {
            const glm::vec2 px = markerPixel(level);
            if (px.y < 60.0f || px.y > 660.0f) continue;  // off screen at this scroll
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(share));
            tapAt(px);
            ASSERT_FALSE(selected.empty());
            EXPECT_EQ(selected.back(), level);
            map->teleportTo(level);
            map->setScroll(map->maxScroll() * share);
        }
    }
    // A press on a marker that drags scrolls the map and picks nothing.
    selected.clear();
    map->setScroll(0.0f);
    step();
    const glm::vec2 px = markerPixel(2);
    input.pointerDown(px);
    input.pointerMove(px + glm::vec2(0, 90));
    step();
    input.pointerUp(px + glm::vec2(0, 90));
    step();
    EXPECT_TRUE(selected.empty());
    EXPECT_GT(map->scroll(), 0.0f);
}

TEST_F(LevelMapRules, ArrowsVisitEveryOpenLevelInOrderAndReturnPicks) {
    win(1, 5);
    stars->set(8, 2);  // opens 9 across the locked 7 and 8
    open(12);
    // A menu button elsewhere on screen, as the header has: the arrows must not reach it.
    auto& header = engine.world().create("Header");
    header.addComponent<ui::Canvas>().sortingOrder = 10;
    header.addComponent<ui::RectTransform>().stretch();
    auto& back = engine.world().create("Back", &header);
    back.addComponent<ui::RectTransform>().place({0, 1}, {80, -40}, {120, 60});
    back.addComponent<ui::Image>();
    bool backPressed = false;
    back.addComponent<ui::Button>().onClick.bind("Header", "back", [&] { backPressed = true; });

    map->teleportTo(1);
    std::vector<int> visited;
    for (int i = 0; i < 8; ++i) {
        key(SDLK_UP);
        visited.push_back(map->highlightedLevel());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 9}));  // the first press shows where it starts
    visited.clear();
    for (int i = 0; i < 7; ++i) {
        key(i % 2 ? SDLK_DOWN : SDLK_LEFT);
        visited.push_back(map->highlightedLevel());
    }
    EXPECT_EQ(visited, (std::vector<int>{6, 5, 4, 3, 2, 1, 1}));
    EXPECT_EQ(input.focused(), nullptr);
    key(SDLK_RETURN);
    EXPECT_EQ(selected, std::vector<int>{1});
    EXPECT_EQ(reached, std::vector<int>{1});
    EXPECT_FALSE(backPressed);

    // Held, an arrow repeats.
    input.keyDown(SDLK_RIGHT);
    step(60);
    input.keyUp(SDLK_RIGHT);
    EXPECT_EQ(map->highlightedLevel(), 9);

    // A dialog over the map takes the keys.
    auto& dialog = engine.world().create("Dialog");
    dialog.addComponent<ui::Canvas>().sortingOrder = 20;
    dialog.addComponent<ui::RectTransform>().stretch();
    dialog.addComponent<ui::Image>().color = {0, 0, 0, 0.5f};
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    EXPECT_EQ(map->highlightedLevel(), 9);
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(LevelMapRules, KeysAndShoulderButtonsPageThroughTheMap) {
    open(50);
    const float top = map->maxScroll(), page = map->viewHeight() * 0.8f;
    ASSERT_GT(top, 4 * page);
    auto pad = [&](SDL_GameControllerButton b) {
        input.gamepadButtonDown(b);
        step();
        input.gamepadButtonUp(b);
        step();
    };
    const struct {
        const char* press;
        std::function<void()> act;
        float expected;
    } presses[] = {
        {"PageDown at the foot", [&] { key(SDLK_PAGEDOWN); }, 0.0f},
        {"PageUp", [&] { key(SDLK_PAGEUP); }, page},
        {"right shoulder", [&] { pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); }, 2 * page},
        {"left shoulder", [&] { pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); }, page},
        {"End", [&] { key(SDLK_END); }, top},
        {"PageUp at the top", [&] { key(SDLK_PAGEUP); }, top},
        {"Home", [&] { key(SDLK_HOME); }, 0.0f},
    };
    map->setScroll(0.0f);
    for (const auto& p : presses) {
        SCOPED_TRACE(p.press);
        p.act();
        step(90);  // the view eases there
        EXPECT_NEAR(map->scroll(), p.expected, 0.01f);
    }
    // Two quick pages add up: the second goes on from where the first was heading.
    key(SDLK_PAGEUP);
    key(SDLK_PAGEUP);
    step(90);
    EXPECT_NEAR(map->scroll(), 2 * page, 0.01f);
    EXPECT_TRUE(selected.empty());
}

TEST_F(LevelMapRules, TheStickAndTheDpadMoveTheHighlightAndTheViewFollows) {
    win(1, 39);
    open(50);
    map->teleportTo(1);
    map->setScroll(0.0f);
    step();
    // The D-pad steps like the arrows; the first press shows where the highlight starts.
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_UP);
    step();
    input.gamepadButtonUp(SDL_CONTROLLER_BUTTON_DPAD_UP);
    step();
    EXPECT_EQ(map->highlightedLevel(), 1);
    // The stick held up runs along the road, and the view keeps the highlight in sight.
    input.setAxis("Vertical", 1.0f);
    step(150);
    input.setAxis("Vertical", 0.0f);
    step(90);
    const int far = map->highlightedLevel();
    EXPECT_GT(far, 12);
    EXPECT_LE(far, 40);
    EXPECT_TRUE(map->onScreen(far));
    EXPECT_GT(map->scroll(), 0.0f);
    // A quarter tilt is no push.
    input.setAxis("Horizontal", 0.25f);
    step(60);
    input.setAxis("Horizontal", 0.0f);
    EXPECT_EQ(map->highlightedLevel(), far);
    // A picks it, and the events carry its number.
    input.gamepadButtonDown(SDL_CONTROLLER_BUTTON_A);
    step();
    input.gamepadButtonUp(SDL_CONTROLLER_BUTTON_A);
    walkThere();
    EXPECT_EQ(selected, std::vector<int>{far});
    EXPECT_EQ(reached, std::vector<int>{far});
    EXPECT_EQ(map->characterLevel(), far);
}

}  // namespace
}  // namespace maptest
