#include <functional>

#include "UiFixture.h"

namespace {

using inputtest::UiFixture;

class Pointer : public UiFixture {};

TEST_F(Pointer, TopmostOfOverlappingButtonsGetsTheClick) {
    auto& c = canvas();
    button(c, "Back", {0, 0});
    auto& front = button(c, "Front", {50, 0});  // later sibling: drawn on top
    click(front);
    EXPECT_EQ(clicks, "Front;");
    click(glm::vec2(640 - 90, 360));  // only the back one reaches here
    EXPECT_EQ(clicks, "Front;Back;");

    // A child draws over its parent, even when the parent comes later.
    clicks.clear();
    auto& holder = button(c, "Holder", {300, 0}, {300, 200});
    auto& inner = box(holder.gameObject(), "Inner", {0, 0}, {100, 50});
    inner.addComponent<ui::Button>().onClick.bind("Test", "Inner", [this] { clicks += "Inner;"; });
    click(holder);
    EXPECT_EQ(clicks, "Inner;");
}

TEST_F(Pointer, HigherSortingOrderWinsOverHierarchyOrder) {
    auto& high = canvas(5);
    auto& low = canvas(0);  // later in the hierarchy, but sorted below
    auto& top = button(high, "High", {0, 0});
    button(low, "Low", {0, 0});
    click(top);
    EXPECT_EQ(clicks, "High;");
}

TEST_F(Pointer, SdlPixelsAreFlippedToLayout) {
    auto& c = canvas();
    auto& o = engine.world().create("TopBar", &c);
    o.addComponent<ui::RectTransform>().place({0.5f, 1.0f}, {0, -50}, {200, 100});  // hugs the top edge
    o.addComponent<ui::Button>().onClick.bind("Test", "TopBar", [this] { clicks += "TopBar;"; });
    click(glm::vec2(640, 670));  // bottom of the window in SDL pixels
    EXPECT_EQ(clicks, "");
    click(glm::vec2(640, 50));
    EXPECT_EQ(clicks, "TopBar;");
}

TEST_F(Pointer, SdlMouseEventsLandWhereTheCanvasIsDrawn) {
    auto& c = canvas();
    button(c, "Corner", {-440, -210});  // centre 200 px in, 150 px up from the bottom-left at 1280×720
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Half the size: the canvas scales by 0.5, so the button sits at (100, 360 - 75).
    e.button.x = 100;
    e.button.y = 285;
    input.handleEvent(e, {640, 360});
    e.type = SDL_MOUSEBUTTONUP;
    input.handleEvent(e, {640, 360});
    EXPECT_EQ(clicks, "Corner;");
    // Other buttons do not press.
    e.button.button = SDL_BUTTON_RIGHT;
    e.type = SDL_MOUSEBUTTONDOWN;
    input.handleEvent(e, {640, 360});
    e.type = SDL_MOUSEBUTTONUP;
    input.handleEvent(e, {640, 360});
    EXPECT_EQ(clicks, "Corner;");
}

TEST_F(Pointer, WhatCoversAButtonDecidesWhetherItIsReached) {
    struct Case {
        const char* name;
        std::function<void(ui::Button& top)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"reference", [](ui::Button&) {}, "Top;"},
        // Its picture is still there and swallows the press.
        {"non-interactable", [](ui::Button& b) { b.interactable = false; }, ""},
        {"component disabled", [](ui::Button& b) { b.setEnabled(false); }, ""},
        {"group not interactable",
         [](ui::Button& b) { b.gameObject().addComponent<ui::CanvasGroup>().interactable = false; }, ""},
        // Gone, or taken out of raycasts: the press falls through to the button beneath.
        {"inactive", [](ui::Button& b) { b.gameObject().setActive(false); }, "Bottom;"},
        {"parent inactive", [](ui::Button& b) { b.gameObject().parent()->setActive(false); }, "Bottom;"},
        {"group ignores raycasts",
         [](ui::Button& b) { b.gameObject().addComponent<ui::CanvasGroup>().blocksRaycasts = false; }, "Bottom;"},
        {"being destroyed", [this](ui::Button& b) { engine.world().destroy(&b.gameObject()); }, "Bottom;"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine.world().clearAll();
        clicks.clear();
        auto& c = canvas();
        auto& bottom = button(c, "Bottom", {0, 0});
        auto& group = engine.world().create("Group", &c);
        auto& top = button(group, "Top", {0, 0});
        k.change(top);
        click(bottom);
        EXPECT_EQ(clicks, k.expected);
    }
}

TEST_F(Pointer, ModalBackgroundBlocksTheMenuBeneath) {
    auto& menu = canvas(0);
    auto& play = button(menu, "Play", {0, 0});
    auto& dialogCanvas = canvas(1);
    auto& modal = panel(dialogCanvas, 0.6f);
    auto& ok = button(modal, "Ok", {0, -200});
    click(play);
    EXPECT_EQ(clicks, "");
    click(ok);
    EXPECT_EQ(clicks, "Ok;");

    // A clear panel is layout only and lets presses through…
    clicks.clear();
    modal.getComponent<ui::Image>()->color.a = 0.0f;
    click(play);
    EXPECT_EQ(clicks, "Play;");
    // …unless a CanvasGroup says it blocks.
    clicks.clear();
    modal.addComponent<ui::CanvasGroup>();
    click(play);
    EXPECT_EQ(clicks, "");
}

TEST_F(Pointer, PictureOnAButtonPassesThePressToIt) {
    auto& c = canvas();
    auto& play = button(c, "Play", {0, 0});
    auto& icon = box(play.gameObject(), "Icon", {0, 0}, {40, 40});
    icon.addComponent<ui::Image>();
    click(pixelOf(*icon.getComponent<ui::Image>()));
    EXPECT_EQ(clicks, "Play;");
}

TEST_F(Pointer, ClickNeedsTheReleaseOverTheSameButton) {
    auto& c = canvas();
    auto& play = button(c, "Play", {-200, 0});
    auto& quit = button(c, "Quit", {200, 0});

    input.pointerDown(pixelOf(play));
    EXPECT_TRUE(play.pressed);
    EXPECT_TRUE(play.hovered);
    input.pointerMove(pixelOf(quit));
    EXPECT_FALSE(play.pressed);  // pressed looks only while over it
    input.pointerUp(pixelOf(quit));
    EXPECT_EQ(clicks, "");

    // Dragging off and back still clicks.
    input.pointerDown(pixelOf(play));
    input.pointerMove(pixelOf(quit));
    input.pointerMove(pixelOf(play));
    EXPECT_TRUE(play.pressed);
    input.pointerUp(pixelOf(play));
    EXPECT_FALSE(play.pressed);
    EXPECT_EQ(clicks, "Play;");

    // Hover follows the mouse once the frame settles.
    input.pointerMove(pixelOf(quit));
    step();
    EXPECT_FALSE(play.hovered);
    EXPECT_TRUE(quit.hovered);
}

TEST_F(Pointer, ToggleFlipsOnClickAndReports) {
    auto& c = canvas();
    auto& o = box(c, "Music", {0, 0}, {60, 60});
    auto& toggle = o.addComponent<ui::Toggle>();
    std::vector<bool> reported;
    toggle.onValueChanged.bind("Test", "music", [&](bool on) { reported.push_back(on); });
    click(toggle);
    click(toggle);
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_FALSE(toggle.isOn());

    toggle.interactable = false;
    click(toggle);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(Pointer, SliderFollowsThePointerAcrossItsRect) {
    auto& c = canvas();
    auto& o = box(c, "Volume", {0, 0}, {400, 40});  // x from 440 to 840
    auto& slider = o.addComponent<ui::Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    std::vector<float> reported;
    slider.onValueChanged.bind("Test", "volume", [&](float v) { reported.push_back(v); });

    input.pointerDown({540, 360});
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    input.pointerMove({740, 300});  // leaving the rect vertically keeps the drag
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    input.pointerMove({2000, 300});
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    input.pointerUp({2000, 300});
    input.pointerMove({440, 360});  // no longer held
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(reported, (std::vector<float>{2.5f, 7.5f, 10.0f}));
}

class Scrolling : public UiFixture {
protected:
    // A 400×400 view over 400×1200 of content: 800 units to travel.
    Scrolling() : view(box(canvas(), "List", {0, 0}, {400, 400}).addComponent<ui::ScrollView>()) {
        view.horizontal = false;
        view.contentSize = {400, 1200};
        view.gameObject().addComponent<ui::Image>();
    }
    ui::ScrollView& view;
};

TEST_F(Scrolling, DraggingUpRevealsWhatIsBelow) {
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);  // starts at the top
    input.pointerDown({640, 500});
    input.pointerMove({700, 300});  // 200 up; sideways is ignored
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.75f);
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0.0f);
    input.pointerMove({700, -2000});
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.0f);
    input.pointerUp({700, -2000});
}

TEST_F(Scrolling, WheelScrollsTheListUnderThePointer) {
    view.setVerticalNormalizedPosition(0.0f);
    input.pointerMove({640, 360});
    input.wheel(1.0f);  // one notch up: kWheelStep units of 800
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), input::Input::kWheelStep / 800.0f);
    input.pointerMove({100, 100});
    input.wheel(1.0f);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), input::Input::kWheelStep / 800.0f);
}

TEST_F(Scrolling, APressOnAListButtonTurnsIntoAScrollOnceItTravels) {
    auto& item = button(view.gameObject(), "Level1", {0, 100});
    const glm::vec2 at = pixelOf(item);
    // A small wobble is still a click.
    input.pointerDown(at);
    input.pointerMove(at + glm::vec2(0, input::Input::kDragThreshold - 2));
    input.pointerUp(at + glm::vec2(0, input::Input::kDragThreshold - 2));
    EXPECT_EQ(clicks, "Level1;");
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);

    clicks.clear();
    input.pointerDown(at);
    input.pointerMove(at - glm::vec2(0, 80));
    EXPECT_FALSE(item.pressed);
    input.pointerUp(at - glm::vec2(0, 80));
    EXPECT_EQ(clicks, "");
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.9f);
}

}  // namespace
