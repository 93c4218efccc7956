/*
 * Renders strings to white textures with SDL_ttf and keeps them by text and style. get brings the
 * style into range, looks it up and calls draw only for a new key; draw takes a face from font,
 * renders a surface and copies it into a Texture. Faces are shared between measuring and drawing,
 * so their size is set on each request and the outline is put back to 0 after use. endFrame
 * advances the frame count that ages the entries, so it belongs once in each frame.
 */
#include "platform/render/TextCache.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>

namespace render {
namespace {

constexpr int kCacheMinPixels = 4;
constexpr int kCacheMaxPixels = 300;

int wrappedAlign(TextHAlign a) {
    switch (a) {
        case TextHAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// Copies an SDL surface into a texture as RGBA bytes, top row first.
std::shared_ptr<Texture> toTexture(SDL_Surface* surface, const std::string& name) {
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness. The converted
    // surface is a new one to free here; the caller still owns the one passed in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = rgba->w;
    t->height = rgba->h;
    t->repeat = false;
    t->mipmaps = false;  // text is drawn at its own size
    t->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(t->rgba.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // Blended glyphs come out white; make sure colour stays white where alpha is low
    // so linear filtering at the edges never darkens the tint.
    for (std::size_t i = 0; i < t->rgba.size(); i += 4) t->rgba[i] = t->rgba[i + 1] = t->rgba[i + 2] = 255;
    return t;
}

}  // namespace

TextCache::TextCache() {
    // On failure ready_ stays false, which makes get and measure return early and keeps the
    // destructor from calling TTF_Quit.
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ready_ = true;
}

TextCache::~TextCache() {
    entries_.clear();
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [file, face] : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (ready_) TTF_Quit();
}

// The result may refer into the style itself, so it must not outlive the style.
const std::string& TextCache::fileOf(const TextStyle& style) {
    static const std::string regular = kRegularFont, bold = kBoldFont;
    if (!style.fontFile.empty()) return style.fontFile;
    return style.bold ? bold : regular;
}

// Opens each file once and resizes the face afterwards. A file that failed to open is remembered
// and not tried again, and error_ keeps the first message only.
TTF_Font* TextCache::font(int pixelSize, const std::string& file) {
    Face& face = faces_[file];
    if (!face.font && !face.failed) {
        // SDL_ttf sizes are points at 72 dpi, which is pixels.
        face.font = TTF_OpenFont(file.c_str(), pixelSize);
        face.failed = !face.font;
        if (face.failed && error_.empty()) error_ = std::string("font: ") + TTF_GetError();
        face.size = pixelSize;
    }
    // If resizing fails, the face keeps its old size on record and the next request tries again.
    if (face.font && face.size != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.size = pixelSize;
    return face.font;
}

// Measures with the two default faces only, without an outline. The size is clamped as in get so
// that both agree.
bool TextCache::measure(const std::string& text, int pixelSize, bool bold, int* width, int* height) {
    if (!ready_ || text.empty()) return false;
    TTF_Font* f = font(std::clamp(pixelSize, kCacheMinPixels, kCacheMaxPixels), bold ? kBoldFont : kRegularFont);
    return f && TTF_SizeUTF8(f, text.c_str(), width, height) == 0;
}

std::shared_ptr<Texture> TextCache::get(const std::string& text, const TextStyle& style) {
    if (!ready_ || text.empty()) return nullptr;
    TextStyle s = style;
    // Clamping before the lookup lets requests that would draw alike share an entry: sizes 300 and
    // 500 both become 300. An outline of 15 at size 20 becomes 10.
    s.pixelSize = std::clamp(s.pixelSize, kCacheMinPixels, kCacheMaxPixels);
    s.outline = std::clamp(s.outline, 0, s.pixelSize / 2);
    s.wrapWidth = std::max(s.wrapWidth, 0);
    // A failed draw is stored as a null texture, so it is not repeated on each call while the
    // entry lives.
    auto [it, fresh] = entries_.try_emplace(Key{text, s});
    if (fresh) it->second.texture = draw(text, s);
    it->second.lastUsed = frame_;
    return it->second.texture;
}

std::shared_ptr<Texture> TextCache::draw(const std::string& text, const TextStyle& s) {
    TTF_Font* f = font(s.pixelSize, fileOf(s));
    if (!f) return nullptr;
    TTF_SetFontOutline(f, s.outline);
    int w = 0, h = 0;
    const bool multiline = text.find('\n') != std::string::npos;
    // Measured only when a wrap width is set. Text that fits on one line takes the plain path,
    // where alignment plays no part.
    const bool tooWide = s.wrapWidth > 0 && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && w > s.wrapWidth;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (multiline || tooWide) {
        // A wrap width of 0 breaks at newlines only. With a width of 200 and an outline of 3, the
        // limit passed on is 206.
        TTF_SetFontWrappedAlign(f, wrappedAlign(s.align));
        // The outline widens every glyph; give it the room so it breaks like the fill.
        const int wrap = s.wrapWidth > 0 ? s.wrapWidth + 2 * s.outline : 0;
        surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrap));
    } else {
        surface = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    // The face is shared, so an outline left on would change the next measure.
    TTF_SetFontOutline(f, 0);
    if (!surface) return nullptr;
    auto t = toTexture(surface, text);
    SDL_FreeSurface(surface);
    return t;
}

// An entry last used in frame 10 stays through frame 190 and goes at 191, when the difference
// first exceeds 180. Textures are shared pointers, so a holder elsewhere keeps its picture.
void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = frame_ - it->second.lastUsed > kKeepFrames ? entries_.erase(it) : std::next(it);
}

}  // namespace render
