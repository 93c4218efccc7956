// The ground painter's worker: it paints the bands asked for, the same
// pictures as painting them on the spot, and stops cleanly at any moment.
#include "platform/levelmap/GroundPainter.h"

#include <gtest/gtest.h>

#include "platform/levelmap/GroundArt.h"
#include "platform/levelmap/MapLayout.h"
#include "platform/render/Texture.h"

namespace {

using levelmap::GroundPainter;

std::shared_ptr<const levelmap::MapLayout> layout(int levels) {
    return std::make_shared<const levelmap::MapLayout>(levelmap::MapLayout::make(levels));
}

TEST(GroundPainter, PaintsTheWantedBandsAsPaintingThemOnTheSpotWould) {
    auto map = layout(12);
    GroundPainter painter(map);
    ASSERT_EQ(painter.bandCount(), levelmap::groundBandCount(*map));
    ASSERT_GE(painter.bandCount(), 3);
    const int last = painter.bandCount() - 1;
    painter.want({last, 1});
    painter.waitFor({last});
    ASSERT_NE(painter.band(last), nullptr);
    // Every band, and each one the picture of its own stretch of the map.
    std::vector<int> all;
    for (int b = 0; b < painter.bandCount(); ++b) all.push_back(b);
    painter.waitFor(all);
    EXPECT_TRUE(painter.done());
    for (int b : {0, 1, last}) {
        const auto painted = painter.band(b);
        const auto direct = levelmap::paintGroundBand(*map, b);
        ASSERT_NE(painted, nullptr) << b;
        EXPECT_EQ(painted->width, direct->width) << b;
        EXPECT_EQ(painted->height, direct->height) << b;
        EXPECT_TRUE(painted->rgba == direct->rgba) << "band " << b << " is not its own picture";
    }
}

TEST(GroundPainter, BandsOutsideTheMapAreNoneAndNeverWaitedFor) {
    GroundPainter painter(layout(5));
    painter.want({-1, 999, 0});
    painter.waitFor({-3, 0, 1000});  // returns once band 0 is ready
    EXPECT_NE(painter.band(0), nullptr);
    EXPECT_EQ(painter.band(-1), nullptr);
    EXPECT_EQ(painter.band(painter.bandCount()), nullptr);
    EXPECT_FALSE(painter.shownBefore(-1));
    painter.markShown(999);  // ignored
    painter.markShown(0);
    EXPECT_TRUE(painter.shownBefore(0));
}

TEST(GroundPainter, StopsAtOnceWhetherIdlePaintingOrNeverAsked) {
    { GroundPainter fresh(layout(50)); }
    {
        GroundPainter busy(layout(50));
        busy.want({10, 11, 12, 13});
    }
    {
        GroundPainter none(nullptr);
        EXPECT_EQ(none.bandCount(), 0);
        EXPECT_TRUE(none.done());
        none.waitFor({0});
    }
}

}  // namespace
