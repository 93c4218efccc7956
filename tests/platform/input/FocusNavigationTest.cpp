/*
 * Checks how keyboard and gamepad move focus between buttons. Two plain tests give the direction
 * search and the starting choice bare points and expect an index back, or -1 for none. The
 * KeyNavigation tests then send key or pad presses through the input service to buttons laid out
 * by the fixture, and read the result from the focused object, the hovered flags and the click
 * log.
 */
#include "platform/input/FocusNavigation.h"

#include "UiFixture.h"

namespace {

using input::Direction;
using inputtest::UiFixture;

TEST(FocusNavigation, PrefersStraightAheadOverCloserButOffToTheSide) {
    // Going right, index 1 is about 85 units away and index 2 is 100, yet 2 wins because it lies
    // exactly on the axis. y points up, so index 1 is the only candidate for Up and index 3 for
    // Down.
    const std::vector<glm::vec2> points{{-50, 0}, {60, 60}, {100, 0}, {0, -300}};
    EXPECT_EQ(input::nearestInDirection({0, 0}, Direction::Right, points), 2);
    EXPECT_EQ(input::nearestInDirection({0, 0}, Direction::Left, points), 0);
    EXPECT_EQ(input::nearestInDirection({0, 0}, Direction::Up, points), 1);
    EXPECT_EQ(input::nearestInDirection({0, 0}, Direction::Down, points), 3);
    // Nothing ahead, or a point level with us, is no move.
    EXPECT_EQ(input::nearestInDirection({100, 0}, Direction::Right, points), -1);
    EXPECT_EQ(input::nearestInDirection({0, 0}, Direction::Up, {{50, 0}}), -1);
    EXPECT_EQ(input::nearestInDirection({0, 0}, Direction::Up, {}), -1);
}

TEST(FocusNavigation, StartsAtTheTopRowLeftmost) {
    // The row is chosen before the column: index 2 wins with y 200, although index 3 is much
    // further left.
    EXPECT_EQ(input::firstInReadingOrder({{300, 100}, {-300, 100.5f}, {0, 200}, {-600, 50}}), 2);
    EXPECT_EQ(input::firstInReadingOrder({{300, 100}, {-300, 100.5f}}), 1);  // half a pixel is one row
    EXPECT_EQ(input::firstInReadingOrder({}), -1);
}

class KeyNavigation : public UiFixture {
protected:
    // A row of three with one button above the middle. Above is alone in the top row, so the first
    // navigation press of a test lands on it whichever arrow is used.
    KeyNavigation() {
        auto& c = canvas();
        left = &button(c, "Left", {-300, 0});
        middle = &button(c, "Middle", {0, 0});
        right = &button(c, "Right", {300, 0});
        above = &button(c, "Above", {0, 200});
    }
    engine::GameObject* focus() const { return input.focused(); }
    ui::Button *left, *middle, *right, *above;
};

TEST_F(KeyNavigation, ArrowsMoveFocusByPositionAndReturnClicks) {
    press(SDLK_RIGHT);  // the first press only shows focus
    EXPECT_EQ(focus(), &above->gameObject());
    press(SDLK_DOWN);
    EXPECT_EQ(focus(), &middle->gameObject());
    press(SDLK_RIGHT);
    EXPECT_EQ(focus(), &right->gameObject());
    press(SDLK_RIGHT);  // nothing further right: stays
    EXPECT_EQ(focus(), &right->gameObject());
    press(SDLK_LEFT);
    press(SDLK_LEFT);
    EXPECT_EQ(focus(), &left->gameObject());
    EXPECT_TRUE(left->hovered);
    EXPECT_FALSE(middle->hovered);
    EXPECT_FALSE(right->hovered);

    // Return and Space each click the focused button, hence two entries.
    press(SDLK_RETURN);
    press(SDLK_SPACE);
    EXPECT_EQ(clicks, "Left;Left;");
}

TEST_F(KeyNavigation, GamepadDpadAndANavigateTheSameWay) {
    // The first Down only shows focus on Above, the second moves to Middle, Right moves to Right,
    // and A clicks there.
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                   SDL_CONTROLLER_BUTTON_A}) {
        input.gamepadButtonDown(b);
        input.gamepadButtonUp(b);
    }
    EXPECT_EQ(clicks, "Right;");
}

TEST_F(KeyNavigation, SkipsButtonsThatCannotBeClicked) {
    middle->interactable = false;
    // The first press focuses Above; the second would reach Middle if it were interactable.
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    EXPECT_NE(focus(), &middle->gameObject());
    right->gameObject().setActive(false);
    press(SDLK_RIGHT);
    EXPECT_NE(focus(), &right->gameObject());
}

TEST_F(KeyNavigation, ModalTakesFocusAwayFromTheMenuBehindIt) {
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    ASSERT_EQ(focus(), &middle->gameObject());
    auto& modal = panel(canvas(1), 0.5f);
    auto& yes = button(modal, "Yes", {-150, -200});
    auto& no = button(modal, "No", {150, -200});
    // Focus on the covered button is dropped by the time this frame ends, so the next arrow press
    // starts afresh inside the modal. Yes and No share a row, and Yes is further left, so it comes
    // first.
    step();
    EXPECT_EQ(focus(), nullptr);
    EXPECT_FALSE(middle->hovered);
    press(SDLK_UP);
    EXPECT_EQ(focus(), &yes.gameObject());
    press(SDLK_UP);  // the menu is behind the modal, out of reach
    EXPECT_EQ(focus(), &yes.gameObject());
    press(SDLK_RIGHT);
    press(SDLK_RETURN);
    EXPECT_EQ(focus(), &no.gameObject());
    EXPECT_EQ(clicks, "No;");
}

TEST_F(KeyNavigation, MouseTakesOverFromTheKeyboardFocus) {
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    click(*right);
    EXPECT_EQ(focus(), nullptr);
    EXPECT_FALSE(middle->hovered);
    // With focus cleared by the mouse, Return has nothing to click, so the log holds only the
    // mouse click.
    press(SDLK_RETURN);
    EXPECT_EQ(clicks, "Right;");
}

}  // namespace
