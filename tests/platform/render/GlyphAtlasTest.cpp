#include "platform/render/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace render {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(TextCache::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    TextLayout lay(const std::string& text, TextStyle style = {}, int ring = 0) {
        TextLayout l;
        EXPECT_TRUE(atlas_.layout(text, style, ring, &l)) << text;
        return l;
    }
    GlyphAtlas atlas_;
};

// The laid-out block is as wide and as high as SDL_ttf measures the same
// string (which does not kern: these strings have no kerned pairs), so texts
// keep their place and size on screen.
TEST_F(GlyphAtlasTest, BlocksMeasureAsTheFontLibraryDoes) {
    TextCache pictures;
    struct Case {
        const char* text;
        int pixels;
        bool bold;
    };
    const Case cases[] = {{"Hello", 32, false}, {"SCORE 100007", 40, true}, {"Mode 12 minutes", 28, false},
                          {"K.O!", 120, true},  {"x", 12, false},          {"\xC3\xA9t\xC3\xA9 \xE2\x9C\x94", 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int w = 0, h = 0;
        ASSERT_TRUE(pictures.measure(c.text, c.pixels, c.bold, &w, &h));
        const TextLayout l = lay(c.text, {.pixelSize = c.pixels, .bold = c.bold});
        EXPECT_NEAR(l.width, w, 2 + c.pixels / 40);
        EXPECT_EQ(l.height, h);
        // Every glyph sits inside the block, give or take the overhang of its ink.
        for (const GlyphQuad& g : l.fill) {
            EXPECT_GE(g.x, -c.pixels * 0.15f);
            EXPECT_LE(g.x + g.w, l.width + c.pixels * 0.15f);
            EXPECT_GE(g.y, 0.0f);
            EXPECT_LE(g.y + g.h, static_cast<float>(l.height));
        }
    }
}

TEST_F(GlyphAtlasTest, KerningPullsPairsTogether) {
    const TextLayout pair = lay("AV", {.pixelSize = 64});
    const TextLayout a = lay("A", {.pixelSize = 64}), v = lay("V", {.pixelSize = 64});
    EXPECT_LT(pair.width, a.width + v.width);
    ASSERT_EQ(pair.fill.size(), 2u);
    EXPECT_LT(pair.fill[1].x, static_cast<float>(a.width) + v.fill[0].x);
}

// A counter that changes every frame adds glyphs only the first time a digit
// shows: the pages are not touched again.
TEST_F(GlyphAtlasTest, AChangingCounterReusesItsGlyphs) {
    const TextStyle style{.pixelSize = 40, .bold = true};
    lay("SCORE 0123456789", style, 2);
    const std::size_t glyphs = atlas_.glyphs();
    const auto version = atlas_.pages().front()->version;
    for (int n = 0; n < 500; ++n) {
        const TextLayout l = lay("SCORE " + std::to_string(100000 + n * 7), style, 2);
        EXPECT_EQ(l.ring.size(), l.fill.size());
        atlas_.endFrame();
    }
    EXPECT_EQ(atlas_.glyphs(), glyphs);
    EXPECT_EQ(atlas_.pages().size(), 1u);
    EXPECT_EQ(atlas_.pages().front()->version, version);
}

// The outline is drawn around each glyph: a ring glyph is larger by the
// ring's width on every side and centred on its glyph.
TEST_F(GlyphAtlasTest, OutlinesSurroundTheirGlyphs) {
    const TextLayout l = lay("Hi", {.pixelSize = 42}, 3);
    ASSERT_EQ(l.ring.size(), 2u);
    ASSERT_EQ(l.fill.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(l.ring[i].w, l.fill[i].w + 6, 1.0f);
        EXPECT_NEAR(l.ring[i].h, l.fill[i].h + 6, 1.0f);
        EXPECT_NEAR(l.ring[i].x, l.fill[i].x - 3, 1.0f);
        EXPECT_NEAR(l.ring[i].y, l.fill[i].y - 3, 1.0f);
    }
    EXPECT_EQ(lay("Hi", {.pixelSize = 42}).width, l.width);
}

TEST_F(GlyphAtlasTest, WrapsAtSpacesToTheWidthAndBreaksAtNewlines) {
    const std::string line = "A long line of text that cannot fit";
    const TextLayout single = lay(line, {.pixelSize = 24});
    const TextLayout wrapped = lay(line, {.pixelSize = 24, .wrapWidth = 160});
    EXPECT_GT(single.width, 160);
    EXPECT_LE(wrapped.width, 160);
    EXPECT_GE(wrapped.height, single.height * 3);
    EXPECT_EQ(wrapped.fill.size(), single.fill.size());  // spaces have no picture; every letter is kept
    EXPECT_EQ(lay("Fits", {.pixelSize = 24, .wrapWidth = 400}).height, lay("Fits", {.pixelSize = 24}).height);
    EXPECT_GE(lay("two\nlines", {.pixelSize = 24}).height, single.height * 2 - 2);
    // A word longer than the width is broken rather than run past it.
    EXPECT_LE(lay("Unbreakablewordhere", {.pixelSize = 24, .wrapWidth = 60}).width, 60);

    // Lines line up against each other as the style asks.
    struct Case {
        TextHAlign align;
        float firstLineX;  // of the short first line's first glyph, as a share of the spare room
    };
    for (const Case c : {Case{TextHAlign::Left, 0.0f}, Case{TextHAlign::Center, 0.5f}, Case{TextHAlign::Right, 1.0f}}) {
        const TextLayout l = lay("Hi\nHello there", {.pixelSize = 30, .align = c.align});
        const TextLayout shortLine = lay("Hi", {.pixelSize = 30});
        const float spare = static_cast<float>(l.width - shortLine.width);
        EXPECT_NEAR(l.fill[0].x - shortLine.fill[0].x, spare * c.firstLineX, 1.0f) << static_cast<int>(c.align);
    }
}

TEST_F(GlyphAtlasTest, BadInputLaysOutWhatItCanAndMissingFacesNothing) {
    TextLayout l;
    EXPECT_FALSE(atlas_.layout("", {}, 0, &l));
    // Broken UTF-8 still draws (a replacement glyph) and keeps the letters around it.
    EXPECT_GE(lay("a\xFF" "b\xE2\x9C", {.pixelSize = 30}).fill.size(), 2u);
    EXPECT_FALSE(atlas_.layout("K.O", {.pixelSize = 40, .fontFile = "/nowhere/missing.ttf"}, 0, &l));
    EXPECT_NE(atlas_.error().find("font"), std::string::npos);
    // The default faces still answer after a missing one, at sizes out of range too.
    EXPECT_GT(lay("K.O", {.pixelSize = 100000}).height, 200);
    EXPECT_GT(lay("K.O", {.pixelSize = -5}).height, 0);
}

// Sizes animated through fill page after page; at a frame's end past the
// limit the pages start afresh, keeping the white block boxes are drawn from.
TEST_F(GlyphAtlasTest, OutgrownPagesStartAfresh) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int px = 100; atlas_.pages().size() <= GlyphAtlas::kMaxPages && px < 300; px += 4)
        lay(letters, {.pixelSize = px, .bold = true});
    ASSERT_GT(atlas_.pages().size(), GlyphAtlas::kMaxPages);
    atlas_.endFrame();
    EXPECT_EQ(atlas_.pages().size(), 1u);
    EXPECT_EQ(atlas_.glyphs(), 0u);
    const Texture& page = *atlas_.pages().front();
    const glm::vec4 uv = atlas_.whiteUv();
    const auto at = [&](float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(page.width)), y = static_cast<int>(v * static_cast<float>(page.height));
        return page.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)) * 4 + 3];
    };
    EXPECT_EQ(at(uv.x, uv.y), 255);
    const TextLayout again = lay("Again", {.pixelSize = 40});
    EXPECT_EQ(again.fill.size(), 5u);
    EXPECT_EQ(atlas_.pages().size(), 1u);
}

}  // namespace
}  // namespace render
