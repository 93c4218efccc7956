#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace render {
namespace {

// What a GPU copy made at some version needs of a picture changed since: the
// rectangles touched after it (neighbours merged), or the whole picture when
// any change since was not a rectangle or is no longer kept.
TEST(TextureChanges, ACopyNeedsTheBoxAroundWhatChangedSinceIt) {
    struct Case {
        const char* name;
        std::function<void(Texture&)> change;  // done after the copy at version 1
        bool known;
        std::vector<TexelRect> needed;
    };
    const Case cases[] = {
        {"nothing", [](Texture&) {}, true, {}},
        {"one glyph", [](Texture& t) { t.touch(10, 20, 5, 7); }, true, {{10, 20, 5, 7}}},
        {"two glyphs on a shelf", [](Texture& t) { t.touch(10, 20, 5, 7); t.touch(16, 20, 4, 9); }, true, {{10, 20, 10, 9}}},
        {"the end of a shelf and the start of the next",
         [](Texture& t) { t.touch(58, 0, 5, 8); t.touch(0, 9, 5, 8); }, true, {{58, 0, 5, 8}, {0, 9, 5, 8}}},
        {"clipped to the picture", [](Texture& t) { t.touch(60, -3, 10, 10); }, true, {{60, 0, 4, 7}}},
        {"outside the picture", [](Texture& t) { t.touch(70, 70, 5, 5); }, true, {}},
        {"whole after a glyph", [](Texture& t) { t.touch(1, 1, 2, 2); t.touch(); }, false, {}},
        {"glyph after a whole change", [](Texture& t) { t.touch(); t.touch(1, 1, 2, 2); }, false, {}},
        {"version bumped by hand", [](Texture& t) { t.touch(1, 1, 2, 2); ++t.version; t.touch(5, 5, 2, 2); }, false, {}},
        {"every change still kept",
         [](Texture& t) {
             for (std::size_t i = 0; i < Texture::kChangesKept; ++i) t.touch(static_cast<int>(i % 60), 3, 1, 1);
         },
         true, {{0, 3, 60, 1}}},
        {"older changes dropped",
         [](Texture& t) {
             for (std::size_t i = 0; i <= Texture::kChangesKept; ++i) t.touch(0, 0, 1, 1);
         },
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture t;
        t.width = t.height = 64;
        ASSERT_EQ(t.version, 1u);
        c.change(t);
        std::vector<TexelRect> r{{-1, -1, -1, -1}};
        EXPECT_EQ(t.changedSince(1, &r), c.known);
        if (c.known) {
            EXPECT_EQ(r, c.needed);
        }
        // A copy of the newest version needs nothing; one from the future is not this picture's.
        EXPECT_TRUE(t.changedSince(t.version, &r));
        EXPECT_TRUE(r.empty());
        EXPECT_FALSE(t.changedSince(t.version + 1, &r));
    }
}

// A copy made between changes needs only the later ones.
TEST(TextureChanges, ACopyBetweenChangesNeedsOnlyTheLaterOnes) {
    Texture t;
    t.width = t.height = 32;
    t.touch(0, 0, 4, 4);
    const std::uint64_t copied = t.version;
    t.touch(20, 20, 2, 3);
    std::vector<TexelRect> r;
    ASSERT_TRUE(t.changedSince(copied, &r));
    EXPECT_EQ(r, (std::vector<TexelRect>{{20, 20, 2, 3}}));
    ASSERT_TRUE(t.changedSince(1, &r));
    EXPECT_EQ(r, (std::vector<TexelRect>{{0, 0, 4, 4}, {20, 20, 2, 3}}));
}

}  // namespace
}  // namespace render
