#pragma once
// Glyphs drawn once per face, size and outline with FreeType into a few large
// pictures (pages), and strings laid out from the glyphs' metrics and the
// face's kerning. The UI draws text as one quad per glyph from these pages, so
// a counter that changes every frame makes no new textures: only glyphs not
// seen before are added to a page. Pages are white with coverage in alpha so
// any colour can be drawn from them, and the first page keeps a small white
// block for plain boxes, so boxes and text share one texture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/TextCache.h"
#include "platform/render/Texture.h"

namespace render {

// One glyph of a laid-out string: where it goes, in pixels from the block's
// top-left corner with y growing downwards, and where it is on which page.
struct GlyphQuad {
    float x = 0, y = 0, w = 0, h = 0;
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1 with v from the top row of the page
    int page = 0;
};

struct TextLayout {
    int width = 0;   // the widest line's advance
    int height = 0;  // the font's height for one line, plus a line skip per extra line
    std::vector<GlyphQuad> ring;  // the outline behind the glyphs; empty without one
    std::vector<GlyphQuad> fill;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr std::size_t kMaxPages = 4;  // more than this at a frame's end starts the pages afresh

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Lays the text out in the style (size, weight or face, wrap width and the
    // alignment of lines against each other); `ring` > 0 adds the glyphs'
    // outline of that many pixels. False for empty text or a face that cannot
    // be opened.
    bool layout(const std::string& text, const TextStyle& style, int ring, TextLayout* out);
    // Width and height of the text on one line.
    bool measure(const std::string& text, int pixelSize, bool bold, int* width, int* height);

    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
    // Texture coordinates (as GlyphQuad::uv) inside the first page's white block.
    glm::vec4 whiteUv() const;
    // Drops every glyph when the pages outgrew kMaxPages (sizes animated through).
    void endFrame();
    std::size_t glyphs() const { return glyphs_.size(); }
    // Why text cannot be drawn (no font file, FreeType failed), or empty.
    const std::string& error() const { return error_; }

private:
    struct Face;
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a space)
        int x = 0, y = 0, w = 0, h = 0;  // on the page
        int left = 0, top = 0;           // from the pen on the baseline to the picture's top-left
        int advance = 0;
    };
    struct Metrics {
        int ascent = 0, height = 0, lineSkip = 0;
    };
    Face* face(const std::string& file);
    bool setSize(Face& f, int pixelSize, Metrics* metrics);
    const Glyph& glyph(Face& f, int pixelSize, int ring, std::uint32_t index);
    bool place(int w, int h, int* page, int* x, int* y);
    void newPage();
    void reset();

    void* library_ = nullptr;  // FT_Library
    std::string error_;
    std::map<std::string, std::unique_ptr<Face>> faces_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::shared_ptr<Texture>> pages_;
    // The shelf being filled on the last page.
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace render
