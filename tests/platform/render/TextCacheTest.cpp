/*
 * Draws short strings through TextCache and checks the pictures that come back: their size, ink,
 * wrapping, font face and lifetime. Most expectations compare one picture with another drawn in a
 * slightly different style, so few exact pixel sizes are fixed here. Comparing the results of two
 * get calls compares pointers, which is how the tests tell a kept picture from a newly drawn one.
 * Each test has its own cache_, and its age advances only through endFrame.
 */
#include "platform/render/TextCache.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace render {
namespace {

// Alpha coverage of a picture: how many pixels have ink at all, and whether
// the colour channels stayed white so a tint shows true.
struct Ink {
    int inked = 0;
    bool white = true;
};
Ink inkOf(const Texture& t) {
    Ink ink;
    // Four bytes a pixel, alpha last. Colour is checked even where alpha is 0, so fully
    // transparent pixels must be white too.
    for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
        if (t.rgba[i + 3] > 0) ++ink.inked;
        ink.white = ink.white && t.rgba[i] == 255 && t.rgba[i + 1] == 255 && t.rgba[i + 2] == 255;
    }
    return ink;
}

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so the tests can use pictures of
        // the default face.
        if (!std::filesystem::exists(TextCache::kRegularFont)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
        ASSERT_EQ(cache_.error(), "");
    }
    TextCache cache_;
};

TEST_F(TextCacheTest, DrawsWhiteGlyphsSizedByPixelsAndWeight) {
    const auto regular = cache_.get("Hello", {.pixelSize = 32});
    ASSERT_TRUE(regular);
    EXPECT_GT(regular->width, regular->height);
    EXPECT_GE(regular->height, 32);
    EXPECT_LT(regular->height, 48);
    EXPECT_EQ(regular->rgba.size(), static_cast<std::size_t>(regular->width * regular->height * 4));
    const Ink ink = inkOf(*regular);
    EXPECT_GT(ink.inked, 100);
    // Glyphs leave most of their box empty; a solid block would fail here.
    EXPECT_LT(ink.inked, regular->width * regular->height / 2);
    EXPECT_TRUE(ink.white);
    EXPECT_FALSE(regular->repeat);

    EXPECT_GT(cache_.get("Hello", {.pixelSize = 32, .bold = true})->width, regular->width);
    EXPECT_GT(cache_.get("Hello", {.pixelSize = 64})->height, regular->height);
    const auto ring = cache_.get("Hello", {.pixelSize = 32, .outline = 2});
    // An outline of 2 pixels widens the picture on both sides: 2 + 2 = 4.
    EXPECT_EQ(ring->width, regular->width + 4);
    EXPECT_EQ(ring->height, regular->height + 4);
    EXPECT_EQ(cache_.get("", {}), nullptr);
}

TEST_F(TextCacheTest, WrapsLongLinesToTheWidthAndBreaksAtNewlines) {
    const std::string line = "A long line of text that cannot fit";
    const auto single = cache_.get(line, {.pixelSize = 24});
    const auto wrapped = cache_.get(line, {.pixelSize = 24, .wrapWidth = 160});
    EXPECT_GT(single->width, 160);
    EXPECT_LE(wrapped->width, 160);
    EXPECT_GE(wrapped->height, single->height * 3);
    // Text that fits is drawn on one line whatever the width.
    EXPECT_EQ(cache_.get("Fits", {.pixelSize = 24, .wrapWidth = 400})->height, cache_.get("Fits", {.pixelSize = 24})->height);
    // Two pixels of slack: if one line is 28 high, two must reach 54.
    EXPECT_GE(cache_.get("two\nlines", {.pixelSize = 24})->height, single->height * 2 - 2);
}

TEST_F(TextCacheTest, DrawsInTheFontFileAStyleNamesAndNothingForAMissingOne) {
    const std::string serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-BoldItalic.ttf";
    if (!std::filesystem::exists(serif)) GTEST_SKIP() << "no serif face here";
    const auto plain = cache_.get("K.O", {.pixelSize = 40});
    const auto other = cache_.get("K.O", {.pixelSize = 40, .fontFile = serif});
    ASSERT_TRUE(plain && other);
    EXPECT_NE(other, plain);
    // Different pointers only prove separate entries; different pixels prove the other face was
    // drawn.
    EXPECT_NE(other->rgba, plain->rgba);
    // The default faces still answer after another face was opened.
    EXPECT_EQ(cache_.get("K.O", {.pixelSize = 40}), plain);
    EXPECT_EQ(cache_.get("K.O", {.pixelSize = 40, .fontFile = "/nowhere/missing.ttf"}), nullptr);
    EXPECT_NE(cache_.error().find("font"), std::string::npos);
}

TEST_F(TextCacheTest, KeepsPicturesWhileUsedAndDropsThemAfter) {
    const auto first = cache_.get("99", {.pixelSize = 40});
    EXPECT_EQ(cache_.get("99", {.pixelSize = 40}), first);
    for (long f = 0; f < TextCache::kKeepFrames; ++f) {
        cache_.get("99", {.pixelSize = 40});  // on screen every frame
        cache_.endFrame();
    }
    EXPECT_EQ(cache_.get("99", {.pixelSize = 40}), first);
    cache_.get("98", {.pixelSize = 40});
    // One endFrame more than kKeepFrames with no get between, so both "99" and "98" expire.
    for (long f = 0; f <= TextCache::kKeepFrames; ++f) cache_.endFrame();
    EXPECT_EQ(cache_.size(), 0u);
    EXPECT_NE(cache_.get("99", {.pixelSize = 40}), first);
}

}  // namespace
}  // namespace render
