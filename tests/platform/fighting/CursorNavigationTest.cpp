// A selection cursor over a grid of buttons: it keeps to its row or column,
// wraps at the edges when asked, and never leaves the points it is given.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fighting/CursorNavigation.h"

namespace {

using input::Direction;

// A grid of `count` buttons, `columns` to a row, read left to right and top
// down (y up, as the interface lays them out).
std::vector<glm::vec2> grid(int count, int columns) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<float>(i % columns) * 94.0f, -static_cast<float>(i / columns) * 94.0f});
    return points;
}

TEST(CursorNavigation, MovesAlongRowsAndColumnsAndWrapsAtTheEdges) {
    // 3 x 3 with a last row of two:   0 1 2
    //                                 3 4 5
    //                                 6 7
    const auto points = grid(8, 3);
    struct Case { int from; Direction d; bool wrap; int to; };
    const Case cases[] = {
        {0, Direction::Right, true, 1},  {1, Direction::Down, true, 4},   {4, Direction::Up, true, 1},
        {2, Direction::Right, true, 0},  {0, Direction::Left, true, 2},   // a row wraps into itself
        {0, Direction::Up, true, 6},     {6, Direction::Down, true, 0},   // so does a column
        {7, Direction::Right, true, 6},  // the short last row wraps, not up into the row above
        {5, Direction::Down, true, 2},   // nothing under a column's end: back to its top
        {2, Direction::Right, false, -1}, {0, Direction::Up, false, -1},
        {7, Direction::Right, false, 5},  // not wrapping: as the focus would, to the nearest ahead
        {5, Direction::Down, false, 7},
        {9, Direction::Right, true, -1}, {-1, Direction::Left, true, -1},  // not a point
    };
    for (const Case& c : cases)
        EXPECT_EQ(fighting::nextCursorPoint(points, c.from, c.d, c.wrap), c.to)
            << "from " << c.from << " direction " << static_cast<int>(c.d) << (c.wrap ? " wrapping" : "");
}

TEST(CursorNavigation, ALoneButtonOrAScatteredLayoutStillFindsItsNeighbours) {
    EXPECT_EQ(fighting::nextCursorPoint({{0, 0}}, 0, Direction::Right, true), -1);
    // Off the grid: the nearest ahead, and with nothing ahead the far end of the closest line.
    const std::vector<glm::vec2> scattered = {{0, 0}, {100, 30}, {220, -40}};
    EXPECT_EQ(fighting::nextCursorPoint(scattered, 0, Direction::Right, true), 1);
    EXPECT_EQ(fighting::nextCursorPoint(scattered, 1, Direction::Right, true), 2);
    EXPECT_EQ(fighting::nextCursorPoint(scattered, 2, Direction::Right, true), 0);
    EXPECT_EQ(fighting::nextCursorPoint(scattered, 2, Direction::Right, false), -1);
}

}  // namespace
