/*
 * Rasterises glyphs with FreeType into shared texture pages and turns strings into positioned
 * quads that point at them. layout() opens the face, sets its size, asks glyph() for each
 * character's advance, breaks the lines and then emits the quads; glyph() draws a missing one and
 * has place() find it room on the last page. Faces stay open for the atlas's lifetime, while
 * glyphs and pages last until reset(). Quads from before a reset() no longer match the pages, so
 * endFrame() belongs after a frame's text is drawn.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace render {
namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 300;
constexpr int kPad = 1;        // empty pixels around each glyph so filtering never picks up a neighbour
constexpr int kWhiteBlock = 4;  // the plain boxes' white square at the first page's corner

// FreeType measures in 1/64 pixel: 65 becomes 2 pixels here and 1 in round26().
int ceil26(FT_Pos v) { return static_cast<int>((v + 63) >> 6); }
int round26(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

// Decodes UTF-8; a broken sequence becomes U+FFFD and the reading goes on.
std::vector<std::uint32_t> codepoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow; -1 marks a byte that cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the string, before the loop below would
        // read past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte gives its low bits and each following byte six more: C3 A9 is 3 << 6 |
        // 0x29, which is U+00E9.
        std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a good character right after a broken lead byte is still
            // read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

// An opened font file with the size it is currently set to. The stroker is made when an outline is
// first asked for.
struct GlyphAtlas::Face {
    FT_Face face = nullptr;
    int id = 0;
    int size = 0;
    Metrics metrics;
    bool failed = false;
    FT_Stroker stroker = nullptr;
    int strokerRadius = 0;
};

GlyphAtlas::GlyphAtlas() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error_ = "FreeType did not start";
        return;
    }
    library_ = lib;
    // whiteUv() and reset() count on this first page. When FreeType fails there is none, and
    // face() returns null for every file.
    newPage();
}

GlyphAtlas::~GlyphAtlas() {
    // Strokers and faces belong to the library, so they must go before it.
    for (auto& [file, f] : faces_) {
        if (f->stroker) FT_Stroker_Done(f->stroker);
        if (f->face) FT_Done_Face(f->face);
    }
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// A file that fails to open stays in the map as failed and is not tried again; error_ keeps the
// first message.
GlyphAtlas::Face* GlyphAtlas::face(const std::string& file) {
    auto [it, fresh] = faces_.try_emplace(file);
    if (fresh) {
        it->second = std::make_unique<Face>();
        Face& f = *it->second;
        // Counted after the insertion, so ids start at 1. They are part of the glyph keys.
        f.id = static_cast<int>(faces_.size());
        if (!library_ || FT_New_Face(static_cast<FT_Library>(library_), file.c_str(), 0, &f.face) != 0) {
            f.face = nullptr;
            f.failed = true;
            if (error_.empty()) error_ = "font: cannot open " + file;
        }
    }
    return it->second->failed ? nullptr : it->second.get();
}

// A FreeType face holds one size at a time, so this must run before glyphs or kerning are read
// from it.
bool GlyphAtlas::setSize(Face& f, int pixelSize, Metrics* metrics) {
    if (f.size != pixelSize) {
        // Points at 72 dpi, which is pixels.
        if (FT_Set_Char_Size(f.face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 72, 72) != 0) return false;
        f.size = pixelSize;
        const FT_Fixed scale = f.face->size->metrics.y_scale;
        // Font units scaled to 1/64 pixels and rounded up: an ascender of 1900 in a face of 2048
        // units per em gives 14.84 at 16 pixels, hence 15.
        f.metrics.ascent = ceil26(FT_MulFix(f.face->ascender, scale));
        f.metrics.height = ceil26(FT_MulFix(f.face->ascender - f.face->descender, scale));
        f.metrics.lineSkip = ceil26(FT_MulFix(f.face->height, scale));
    }
    *metrics = f.metrics;
    return true;
}

void GlyphAtlas::newPage() {
    auto t = std::make_shared<Texture>();
    t->name = "glyphs " + std::to_string(pages_.size());
    t->width = t->height = kPageSize;
    t->repeat = false;
    t->mipmaps = false;  // glyphs are drawn at their own size
    t->rgba.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    // Colour stays white everywhere so linear filtering at the edges never darkens the tint.
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) t->rgba[i] = t->rgba[i + 1] = t->rgba[i + 2] = 255;
    shelfX_ = shelfY_ = shelfH_ = 0;
    if (pages_.empty()) {
        for (int y = 0; y < kWhiteBlock; ++y)
            for (int x = 0; x < kWhiteBlock; ++x) t->rgba[(static_cast<std::size_t>(y) * kPageSize + x) * 4 + 3] = 255;
        shelfX_ = kWhiteBlock + kPad;
        shelfH_ = kWhiteBlock;
    }
    pages_.push_back(std::move(t));
}

// Both corners are the block's centre, so filtering reads nothing but white.
glm::vec4 GlyphAtlas::whiteUv() const {
    const float c = (kWhiteBlock * 0.5f) / static_cast<float>(kPageSize);
    return {c, c, c, c};
}

// Fills shelves from left to right and starts a new one below the tallest glyph so far. At shelfX_
// 1000 a glyph 30 wide needs 1031 of 1024 pixels, so it moves down. Earlier shelves and pages are
// not revisited.
bool GlyphAtlas::place(int w, int h, int* page, int* x, int* y) {
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    if (shelfX_ + w + kPad > kPageSize) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > kPageSize) newPage();
    *page = static_cast<int>(pages_.size()) - 1;
    *x = shelfX_;
    *y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

// The face must already be set to pixelSize, since the key takes it on trust. Size has 12 bits and
// ring 8, enough for layout()'s limits of 300 and 150.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(Face& f, int pixelSize, int ring, std::uint32_t index) {
    const std::uint64_t key = (static_cast<std::uint64_t>(f.id) << 56) | (static_cast<std::uint64_t>(pixelSize) << 44) |
                              (static_cast<std::uint64_t>(ring) << 36) | index;
    auto [it, fresh] = glyphs_.try_emplace(key);
    Glyph& g = it->second;
    // The entry exists before drawing starts, so a glyph that fails is remembered as empty and not
    // retried until reset().
    if (!fresh) return g;
    if (FT_Load_Glyph(f.face, index, FT_LOAD_DEFAULT) != 0) return g;
    // Taken before stroking, and kept for glyphs without a picture, so a space still moves the
    // pen.
    g.advance = round26(f.face->glyph->advance.x);
    FT_Glyph picture = nullptr;
    if (FT_Get_Glyph(f.face->glyph, &picture) != 0) return g;
    if (ring > 0) {
        if (!f.stroker) FT_Stroker_New(static_cast<FT_Library>(library_), &f.stroker);
        if (f.stroker) {
            FT_Stroker_Set(f.stroker, static_cast<FT_Fixed>(ring) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&picture, f.stroker, 1);
        }
    }
    // On success the outline is freed and replaced by the bitmap, so the one release below fits
    // both outcomes.
    if (FT_Glyph_To_Bitmap(&picture, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(picture);
        const FT_Bitmap& b = bitmap->bitmap;
        const int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
        if (w > 0 && h > 0 && b.pixel_mode == FT_PIXEL_MODE_GRAY && place(w, h, &g.page, &g.x, &g.y)) {
            g.w = w;
            g.h = h;
            g.left = bitmap->left;
            g.top = bitmap->top;
            auto& pixels = pages_[static_cast<std::size_t>(g.page)]->rgba;
            for (int row = 0; row < h; ++row) {
                // Rows are pitch bytes apart, which can differ from the width.
                const unsigned char* src = b.buffer + static_cast<std::ptrdiff_t>(row) * b.pitch;
                std::uint8_t* dst = pixels.data() + (static_cast<std::size_t>(g.y + row) * kPageSize + g.x) * 4;
                for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
            }
            // Only the glyph's rectangle goes to the GPU again, not the whole page.
            pages_[static_cast<std::size_t>(g.page)]->touch(g.x, g.y, w, h);
        }
    }
    FT_Done_Glyph(picture);
    return g;
}

// Runs a full layout, so measuring also draws new glyphs into the pages. On failure the outputs
// are left untouched.
bool GlyphAtlas::measure(const std::string& text, int pixelSize, bool bold, int* width, int* height) {
    TextLayout l;
    TextStyle s;
    s.pixelSize = pixelSize;
    s.bold = bold;
    if (!layout(text, s, 0, &l)) return false;
    *width = l.width;
    *height = l.height;
    return true;
}

bool GlyphAtlas::layout(const std::string& text, const TextStyle& style, int ring, TextLayout* out) {
    *out = {};
    if (text.empty()) return false;
    static const std::string regular = TextCache::kRegularFont, bold = TextCache::kBoldFont;
    Face* f = face(!style.fontFile.empty() ? style.fontFile : style.bold ? bold : regular);
    const int pixels = std::clamp(style.pixelSize, kMinPixels, kMaxPixels);
    // The outline is at most half the text size: 10 pixels at size 20.
    ring = std::clamp(ring, 0, pixels / 2);
    Metrics m;
    if (!f || !setSize(*f, pixels, &m)) return false;

    // Glyph indices and the pen's advance to each one, kerning included.
    const std::vector<std::uint32_t> cps = codepoints(text);
    const std::size_t n = cps.size();
    std::vector<std::uint32_t> index(n, 0);
    std::vector<int> advance(n, 0), kern(n, 0);
    const bool kerning = FT_HAS_KERNING(f->face);
    for (std::size_t i = 0; i < n; ++i) {
        // A newline keeps glyph 0 and no advance; it only ends a line.
        if (cps[i] == '\n') continue;
        index[i] = FT_Get_Char_Index(f->face, cps[i]);
        advance[i] = glyph(*f, pixels, 0, index[i]).advance;
        if (kerning && i > 0 && cps[i - 1] != '\n') {
            FT_Vector d{0, 0};
            if (FT_Get_Kerning(f->face, index[i - 1], index[i], FT_KERNING_DEFAULT, &d) == 0) kern[i] = round26(d.x);
        }
    }

    // Lines: at every newline, and where a line would pass the wrap width, at
    // its last space (or before the glyph that does not fit, in a word too
    // long for the width).
    struct Line {
        std::size_t begin, end;
        int width;
    };
    std::vector<Line> lines;
    const int wrap = std::max(style.wrapWidth, 0);
    auto widthOf = [&](std::size_t b, std::size_t e) {
        while (e > b && cps[e - 1] == ' ') --e;  // trailing spaces take no room
        int w = 0;
        for (std::size_t i = b; i < e; ++i) w += advance[i] + (i > b ? kern[i] : 0);
        return w;
    };
    std::size_t begin = 0;
    int pen = 0;
    std::size_t lastSpace = std::string::npos;
    // The extra turn at n closes the last line, so there is at least one, and text ending in a
    // newline gets an empty line after it.
    for (std::size_t i = 0; i <= n; ++i) {
        if (i == n || cps[i] == '\n') {
            lines.push_back({begin, i, widthOf(begin, i)});
            begin = i + 1;
            pen = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const int step = advance[i] + (i > begin ? kern[i] : 0);
        // With a wrap of 50 and glyphs 10 wide, "aaa bbb" reaches 60 at the second b. It is cut at
        // the space, leaving a line of 30, and the pen restarts at 20 for "bb". A space never
        // forces a break, as trailing ones take no room.
        if (wrap > 0 && cps[i] != ' ' && pen + step > wrap && i > begin) {
            const std::size_t cut = lastSpace != std::string::npos ? lastSpace : i;
            lines.push_back({begin, cut, widthOf(begin, cut)});
            begin = lastSpace != std::string::npos ? lastSpace + 1 : i;
            lastSpace = std::string::npos;
            pen = 0;
            // This already counts glyph i, so the step below must be skipped.
            for (std::size_t k = begin; k <= i; ++k) pen += advance[k] + (k > begin ? kern[k] : 0);
            continue;
        }
        if (cps[i] == ' ') lastSpace = i;
        pen += step;
    }

    // Lines align against the widest line, not the wrap width.
    for (const Line& l : lines) out->width = std::max(out->width, l.width);
    // Three lines with height 20 and line skip 22 give 20 + 2 * 22 = 64.
    out->height = m.height + static_cast<int>(lines.size() - 1) * m.lineSkip;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        int x = 0;
        if (style.align == TextHAlign::Center) x = (out->width - l.width) / 2;
        if (style.align == TextHAlign::Right) x = out->width - l.width;
        const int baseline = static_cast<int>(li) * m.lineSkip + m.ascent;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            if (i > l.begin) x += kern[i];
            auto emit = [&](const Glyph& g, std::vector<GlyphQuad>& into) {
                if (g.page < 0) return;
                const float s = 1.0f / static_cast<float>(kPageSize);
                into.push_back({static_cast<float>(x + g.left), static_cast<float>(baseline - g.top), static_cast<float>(g.w),
                                static_cast<float>(g.h),
                                {g.x * s, g.y * s, (g.x + g.w) * s, (g.y + g.h) * s}, g.page});
            };
            // Ring and fill share the pen position, and the ring does not widen the advance.
            if (ring > 0) emit(glyph(*f, pixels, ring, index[i]), out->ring);
            emit(glyph(*f, pixels, 0, index[i]), out->fill);
            x += advance[i];
        }
    }
    return true;
}

// Keeps the first page and its white block, so whiteUv() stays valid, and clears the rest of its
// alpha. The faces stay open with their ids.
void GlyphAtlas::reset() {
    glyphs_.clear();
    pages_.resize(1);
    auto& first = *pages_.front();
    for (int y = 0; y < kPageSize; ++y)
        for (int x = 0; x < kPageSize; ++x)
            if (x >= kWhiteBlock || y >= kWhiteBlock) first.rgba[(static_cast<std::size_t>(y) * kPageSize + x) * 4 + 3] = 0;
    first.touch();
    shelfX_ = kWhiteBlock + kPad;
    shelfY_ = 0;
    shelfH_ = kWhiteBlock;
}

// Pages may pass the limit during a frame; clearing them in the middle would spoil quads already
// laid out.
void GlyphAtlas::endFrame() {
    if (pages_.size() > kMaxPages) reset();
}

}  // namespace render
