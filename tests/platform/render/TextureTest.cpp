#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/TextureCache.h"
#include "OffscreenFixture.h"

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

// A picture of made-up pixels (every channel its own pattern, so that a level
// mixed up with another or a texel off by one shows).
std::shared_ptr<Texture> patterned(int w, int h, unsigned seed) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    t->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::uint32_t x = seed * 2654435761u + 1;
    for (auto& b : t->rgba) {
        x = x * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(x >> 24);
    }
    return t;
}

struct SentLevel {
    int level, w, h;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* from;
    bool operator==(const SentLevel& o) const { return level == o.level && w == o.w && h == o.h && rgba == o.rgba; }
};

std::vector<SentLevel> sentLevels(const Texture& t) {
    std::vector<SentLevel> out;
    TextureCache::mipLevels(t, [&](int n, int w, int h, const std::uint8_t* rgba) {
        out.push_back({n, w, h, std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(w) * h * 4), rgba});
    });
    return out;
}

// An upload of a picture whose levels were made ahead sends those levels, and
// they are texel for texel the ones an upload makes itself: odd sizes (the
// last row or column averaged with itself), strips and squares down to 1 × 1.
TEST(TextureMipChain, LevelsMadeAheadAreTheOnesAnUploadWouldMake) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;  // of the levels below the first
    };
    const Case cases[] = {
        {1, 1, {}},
        {2, 2, {{1, 1}}},
        {37, 20, {{18, 10}, {9, 5}, {4, 2}, {2, 1}, {1, 1}}},
        {64, 1, {{32, 1}, {16, 1}, {8, 1}, {4, 1}, {2, 1}, {1, 1}}},
        {1, 5, {{1, 2}, {1, 1}}},
        {256, 128, {{128, 64}, {64, 32}, {32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const auto atUpload = patterned(c.w, c.h, static_cast<unsigned>(c.w * 31 + c.h));
        const auto ahead = std::make_shared<Texture>(*atUpload);
        ahead->makeMipChain();
        const MipChain* chain = ahead->readyMipChain();
        ASSERT_NE(chain, nullptr);
        ASSERT_EQ(atUpload->readyMipChain(), nullptr);

        const auto made = sentLevels(*atUpload), sent = sentLevels(*ahead);
        ASSERT_EQ(made.size(), c.sizes.size());
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i].level, static_cast<int>(i) + 1);
            EXPECT_EQ(std::make_pair(made[i].w, made[i].h), c.sizes[i]);
        }
        EXPECT_EQ(sent, made);
        // Sent straight from the chain, not made again.
        ASSERT_EQ(sent.size(), chain->levels.size());
        for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i].from, chain->levels[i].rgba.data());
    }
}

// On the GPU itself: every level of a picture uploaded with its chain made
// ahead reads back the same as that of one whose upload made the levels.
class TextureUpload : public test::OffscreenTest {};

// Level `n` of a texture as the GPU holds it.
std::vector<std::uint8_t> gpuLevel(GLuint id, int n, int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0xcd);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

TEST_F(TextureUpload, AChainMadeAheadPutsTheSameLevelsOnTheGpu) {
    if (window_->gles()) GTEST_SKIP() << "no reading back of texture levels on OpenGL ES";
    const auto atUpload = patterned(37, 20, 5);
    const auto ahead = std::make_shared<Texture>(*atUpload);
    ahead->makeMipChain();
    ASSERT_NE(ahead->readyMipChain(), nullptr);
    GLuint ids[2] = {0, 0};
    glGenTextures(2, ids);
    ASSERT_TRUE(TextureCache::upload(*atUpload, ids[0]));
    ASSERT_TRUE(TextureCache::upload(*ahead, ids[1]));
    const auto made = sentLevels(*atUpload);
    ASSERT_EQ(made.size(), 5u);
    for (const SentLevel& l : made) {
        SCOPED_TRACE(l.level);
        EXPECT_EQ(gpuLevel(ids[1], l.level, l.w, l.h), l.rgba);
        EXPECT_EQ(gpuLevel(ids[1], l.level, l.w, l.h), gpuLevel(ids[0], l.level, l.w, l.h));
    }
    glDeleteTextures(2, ids);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The second level of a 2 × 2 picture is the rounded mean of its four texels;
// of a 3 × 1 one the mean of its first two (the odd column is left to the
// next level's edge).
TEST(TextureMipChain, EachTexelIsTheRoundedMeanOfTheOnesItCovers) {
    Texture square;
    square.width = square.height = 2;
    square.rgba = {0, 10, 255, 1, 1, 10, 255, 2, 0, 11, 254, 2, 1, 10, 255, 2};
    square.makeMipChain();
    ASSERT_NE(square.readyMipChain(), nullptr);
    EXPECT_EQ(square.readyMipChain()->levels.at(0).rgba, (std::vector<std::uint8_t>{1, 10, 255, 2}));

    Texture strip;
    strip.width = 3;
    strip.height = 1;
    strip.rgba = {0, 0, 0, 0, 100, 200, 50, 3, 255, 255, 255, 255};
    strip.makeMipChain();
    ASSERT_NE(strip.readyMipChain(), nullptr);
    EXPECT_EQ(strip.readyMipChain()->levels.at(0).rgba, (std::vector<std::uint8_t>{50, 100, 25, 2}));
}

// Levels made ahead belong to the pixels they were made from: any change
// since (a touch, a version bumped by hand, a new size) leaves the upload to
// make them from the new pixels. Pictures not drawn with mipmaps, or whose
// pixels do not match their size, get none.
TEST(TextureMipChain, AChangeOfThePixelsDropsTheReadyChain) {
    struct Case {
        const char* name;
        std::function<void(Texture&)> change;  // after the chain was made
        bool ready;
    };
    const Case cases[] = {
        {"nothing", [](Texture&) {}, true},
        {"the whole picture", [](Texture& t) { t.rgba[0] ^= 0xff; t.touch(); }, false},
        {"a rectangle", [](Texture& t) { t.rgba[0] ^= 0xff; t.touch(0, 0, 1, 1); }, false},
        {"a rectangle outside the picture", [](Texture& t) { t.touch(90, 90, 4, 4); }, false},
        {"the version bumped by hand", [](Texture& t) { t.rgba[0] ^= 0xff; ++t.version; }, false},
        {"a new size, same version",
         [](Texture& t) {
             t.width = 10;
             t.height = 40;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = patterned(20, 20, 7);
        t->makeMipChain();
        ASSERT_NE(t->readyMipChain(), nullptr);
        c.change(*t);
        EXPECT_EQ(t->readyMipChain() != nullptr, c.ready);
        // Whatever the chain's state, the upload sends the levels of the pixels as they are now.
        Texture fresh = *t;
        fresh.mipChain.reset();
        EXPECT_EQ(sentLevels(*t), sentLevels(fresh));
    }

    struct Unmade {
        const char* name;
        std::function<void(Texture&)> set;
    };
    const Unmade unmade[] = {
        {"no mipmaps", [](Texture& t) { t.mipmaps = false; }},
        {"not smooth", [](Texture& t) { t.smooth = false; }},
        {"pixels short of the size", [](Texture& t) { t.rgba.pop_back(); }},
        {"no pixels", [](Texture& t) { t.width = t.height = 0; t.rgba.clear(); }},
    };
    for (const Unmade& u : unmade) {
        SCOPED_TRACE(u.name);
        const auto t = patterned(8, 8, 3);
        t->makeMipChain();
        u.set(*t);
        t->makeMipChain();  // drops the one made before
        EXPECT_EQ(t->mipChain, nullptr);
    }
}

// A picture sent ahead a band of rows and a mip level at a time ends up on
// the GPU as one sent whole: after every part went, after a draw asked for it
// half-way (the rest goes at once), and after its pixels changed half-way (the
// draw sends the new ones). Small ones go whole at once; big ones whose mip
// chain is not made are left to their draw.
TEST_F(TextureUpload, APictureSentAheadInPartsEndsUpAsOneSentWhole) {
    if (window_->gles()) GTEST_SKIP() << "no reading back of texture levels on OpenGL ES";
    struct Case {
        const char* name;
        bool mipmaps;
        std::size_t budget;  // bytes per call
        int callsFirst;      // prepare calls before the draw asks for it (-1: until it is whole)
        bool changeHalfWay;
        int wholeAfter;      // calls prepare needs for the whole copy (-1: not checked)
    };
    // 37 x 20 texels: 148 bytes a row (4 rows a call), 2960 the first level;
    // its chain 944 more in 5 levels (720 of them the second).
    const Case cases[] = {
        {"rows only, every part", false, 600, -1, false, 5},
        {"rows and levels, every part", true, 600, -1, false, 6},
        {"a draw half-way", true, 600, 2, false, -1},
        {"pixels changed half-way", true, 600, 2, true, -1},
        {"small enough to go whole", true, 4096, -1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureCache cache;
        auto picture = patterned(37, 20, 11);
        picture->mipmaps = c.mipmaps;
        if (c.mipmaps) picture->makeMipChain();
        int calls = 0;
        std::size_t sentTotal = 0;
        bool whole = false;
        while (!whole && (c.callsFirst < 0 || calls < c.callsFirst)) {
            std::size_t sent = 0;
            whole = cache.prepare(picture, c.budget, &sent);
            ++calls;
            EXPECT_GT(sent, 0u);
            sentTotal += sent;
            ASSERT_LT(calls, 50);
        }
        if (c.wholeAfter >= 0) {
            EXPECT_EQ(calls, c.wholeAfter);
            std::size_t chain = 0;
            if (c.mipmaps)
                for (const SentLevel& l : sentLevels(*picture)) chain += l.rgba.size();
            EXPECT_EQ(sentTotal, picture->rgba.size() + chain);
            std::size_t again = 1;
            EXPECT_TRUE(cache.prepare(picture, c.budget, &again));
            EXPECT_EQ(again, 0u);
        }
        if (c.changeHalfWay) {
            picture->rgba = patterned(37, 20, 12)->rgba;
            picture->touch();
            picture->makeMipChain();
        }
        const GLuint drawn = cache.get(picture);
        ASSERT_NE(drawn, cache.white());
        GLuint whole1 = 0;
        glGenTextures(1, &whole1);
        ASSERT_TRUE(TextureCache::upload(*picture, whole1));
        const auto levels = sentLevels(*picture);
        EXPECT_EQ(gpuLevel(drawn, 0, 37, 20), picture->rgba);
        for (const SentLevel& l : levels) {
            SCOPED_TRACE(l.level);
            EXPECT_EQ(gpuLevel(drawn, l.level, l.w, l.h), gpuLevel(whole1, l.level, l.w, l.h));
        }
        glDeleteTextures(1, &whole1);
    }
    // A big picture without its chain made: nothing sent ahead, the draw makes it.
    TextureCache cache;
    auto unmade = patterned(37, 20, 13);
    std::size_t sent = 1;
    EXPECT_TRUE(cache.prepare(unmade, 600, &sent));
    EXPECT_EQ(sent, 0u);
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace render
