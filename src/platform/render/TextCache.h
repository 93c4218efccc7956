#pragma once
// Pictures of strings drawn with SDL2_ttf in the DejaVu fonts, kept while they
// are on screen. Glyphs are white with coverage in alpha so one picture can
// be drawn in any colour. Pictures unused for a few seconds are dropped, so
// a ticking timer does not pile up textures.
#include <compare>
#include <string>
#include <map>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

typedef struct _TTF_Font TTF_Font;

namespace render {

enum class TextHAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 28;
    bool bold = false;
    int outline = 0;    // outline thickness in pixels; 0 draws the glyphs themselves
    int wrapWidth = 0;  // pixels; 0 breaks only at newlines
    TextHAlign align = TextHAlign::Left;  // of wrapped lines against each other
    std::string fontFile = {};  // empty: the default face of the weight `bold` picks
    auto operator<=>(const TextStyle&) const = default;
};

class TextCache {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr long kKeepFrames = 180;

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of the text, or none for empty text or a missing font.
    std::shared_ptr<Texture> get(const std::string& text, const TextStyle& style);
    // Width and height in pixels the text would take on one line (no wrapping).
    bool measure(const std::string& text, int pixelSize, bool bold, int* width, int* height);
    // Forgets pictures not asked for during the last kKeepFrames frames.
    void endFrame();
    std::size_t size() const { return entries_.size(); }
    // Why text cannot be drawn (no font file, SDL_ttf failed), or empty.
    const std::string& error() const { return error_; }

private:
    struct Key {
        std::string text;
        TextStyle style;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        std::shared_ptr<Texture> texture;
        long lastUsed = 0;
    };
    // An open face per font file.
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool failed = false;
    };
    TTF_Font* font(int pixelSize, const std::string& file);
    static const std::string& fileOf(const TextStyle& style);
    std::shared_ptr<Texture> draw(const std::string& text, const TextStyle& style);

    bool ready_ = false;
    std::string error_;
    // One face per file, resized on demand: animated text sizes must not
    // open the font file again for every size they pass through.
    std::map<std::string, Face> faces_;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
};

}  // namespace render
