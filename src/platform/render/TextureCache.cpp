/*
 * Keeps one GL texture per picture, found by the picture's address, and brings it up to date when
 * it is asked for. get() settles everything at once: it finishes a copy sent in part, rewrites the
 * changed rectangles through update(), or sends the whole picture through upload(). prepare()
 * spreads a big picture over several calls, with sendPart() keeping its progress in the entry's
 * rowsSent and levelsSent. GL calls are made throughout, so the context must be current from
 * construction to destruction, and sweep() has to be called now and then to free what is no longer
 * used.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace render {

TextureCache::TextureCache() {
    glGenTextures(1, &white_);
    Texture white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    // Turns the mip chain off too, as mipmaps count only on smooth pictures.
    white.smooth = false;
    upload(white, white_);
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    // A picture seen for the first time gets an empty entry here: its weak pointer counts as
    // expired, so it is treated as new below.
    auto& entry = entries_[texture.get()];
    // A new picture may reuse a freed one's address: the weak pointer tells them apart.
    const bool same = !entry.source.expired() && entry.source.lock() == texture;
    // Sent ahead in part: the rest now.
    if (same && entry.version == texture->version && entry.rowsSent >= 0) sendPart(*texture, entry, SIZE_MAX);
    // A copy sent in part whose picture has changed since is not finished or patched, as some of
    // its rows may never have been written: it is sent again whole.
    if (!same || entry.version != texture->version) {
        // update() needs the version of the copy on the GPU, so this must come before
        // entry.version is overwritten.
        const bool inPlace = same && entry.valid && entry.rowsSent < 0 && update(*texture, entry, entry.version);
        entry.source = texture;
        // Recorded even when the upload then fails, so a picture whose pixels do not match its
        // size gets the white texture without another try until its version changes.
        entry.version = texture->version;
        if (!inPlace) {
            // An entry taken over from a freed picture keeps its GL name; upload() gives it new
            // storage and parameters.
            if (!entry.id) glGenTextures(1, &entry.id);
            entry.rowsSent = -1;
            entry.valid = upload(*texture, entry.id);
            if (entry.valid) {
                uploadedBytes_ += texture->rgba.size();
                ++uploads_;
            }
            // What update() compares with later: it writes into the existing storage and sets no
            // parameters, so a change in any of these needs a new upload.
            entry.width = texture->width;
            entry.height = texture->height;
            entry.smooth = texture->smooth;
            entry.repeat = texture->repeat;
        }
    }
    return entry.valid ? entry.id : white_;
}

// For example a 1024 × 1024 mipmapped picture (4 MiB) with a budget of 1 MiB takes six calls: four
// bands of 256 rows, then the 512 × 512 level, which uses up a budget alone, then all the smaller
// levels together. Only the sixth returns true.
bool TextureCache::prepare(const std::shared_ptr<Texture>& texture, std::size_t budgetBytes, std::size_t* sent) {
    if (sent) *sent = 0;
    if (!texture) return true;
    // Negative sizes count as 0, since cast straight to size_t they would become huge.
    const auto expected = static_cast<std::size_t>(std::max(texture->width, 0)) * static_cast<std::size_t>(std::max(texture->height, 0)) * 4;
    if (expected == 0 || texture->rgba.size() != expected) return true;  // nothing to send: get() gives it the white one
    auto found = entries_.find(texture.get());
    if (found != entries_.end()) {
        Entry& entry = found->second;
        // A picture changed half way fails this test and starts over below, from its first row.
        const bool same = !entry.source.expired() && entry.source.lock() == texture && entry.version == texture->version;
        if (same) return entry.rowsSent < 0 || sendPart(*texture, entry, budgetBytes, sent);
    }
    // A small picture goes whole, as get() would send it.
    if (expected <= budgetBytes) {
        get(texture);
        if (sent) {
            *sent = expected;
            if (const MipChain* chain = texture->smooth && texture->mipmaps ? texture->readyMipChain() : nullptr)
                for (const auto& l : chain->levels) *sent += l.rgba.size();
        }
        return true;
    }
    // True with nothing sent, so a caller that repeats until true does not keep waiting for the
    // chain.
    if (texture->smooth && texture->mipmaps && !texture->readyMipChain()) return true;
    auto& entry = entries_[texture.get()];
    entry.source = texture;
    entry.version = texture->version;
    if (!entry.id) glGenTextures(1, &entry.id);
    entry.width = texture->width;
    entry.height = texture->height;
    entry.smooth = texture->smooth;
    entry.repeat = texture->repeat;
    // Set before any pixel is there. That holds because get() sends the remaining rows and levels
    // before it gives out the id.
    entry.valid = true;
    entry.rowsSent = 0;
    entry.levelsSent = 0;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Null pixels only reserve the storage; its contents are undefined until sendPart() has filled
    // every row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setParameters(*texture);
    // Counted once here, however many calls the picture then takes.
    ++uploads_;
    return sendPart(*texture, entry, budgetBytes, sent);
}

// Expects an entry in progress (rowsSent at 0 or more) whose version is the picture's, and a width
// above 0, as the budget is divided by the row size.
bool TextureCache::sendPart(const Texture& t, Entry& entry, std::size_t budgetBytes, std::size_t* sentOut) {
    const std::size_t rowBytes = static_cast<std::size_t>(t.width) * 4;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::size_t sent = 0;
    if (entry.rowsSent < t.height) {
        // At least one row goes even when the budget is smaller than a row, so each call gets
        // further.
        const std::size_t fit = std::max<std::size_t>(1, budgetBytes / rowBytes);
        const int rows = static_cast<int>(std::min<std::size_t>(fit, static_cast<std::size_t>(t.height - entry.rowsSent)));
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, entry.rowsSent, t.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        t.rgba.data() + static_cast<std::size_t>(entry.rowsSent) * rowBytes);
        entry.rowsSent += rows;
        sent += static_cast<std::size_t>(rows) * rowBytes;
    }
    // The mip chain was made ahead (prepare() asks for it): a level at a time.
    const MipChain* chain = t.smooth && t.mipmaps ? t.readyMipChain() : nullptr;
    const std::size_t levels = chain ? chain->levels.size() : 0;
    // Levels wait until every row is in. One is never split, so a call may pass its budget by part
    // of a level.
    while (entry.rowsSent >= t.height && entry.levelsSent < levels && sent < budgetBytes) {
        const MipChain::Level& l = chain->levels[entry.levelsSent];
        // The chain starts at the picture's second level, so its entry 0 is GL level 1.
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(entry.levelsSent) + 1, GL_RGBA8, l.width, l.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, l.rgba.data());
        ++entry.levelsSent;
        sent += l.rgba.size();
    }
    uploadedBytes_ += sent;  // counted as it goes, so each frame's figure is what it sent
    if (sentOut) *sentOut = sent;
    if (entry.rowsSent < t.height || entry.levelsSent < levels) return false;
    entry.rowsSent = -1;
    return true;
}

// An entry outlives its picture until this runs, and its GL texture with it.
void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureCache::update(const Texture& t, const Entry& entry, std::uint64_t since) {
    // A mip chain would need its levels made again: that is a new upload.
    if (t.width != entry.width || t.height != entry.height || t.smooth != entry.smooth || t.repeat != entry.repeat ||
        (t.smooth && t.mipmaps))
        return false;
    if (t.rgba.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4) return false;
    // Only what changed since the copy when the picture kept track of it, the whole picture otherwise.
    if (!t.changedSince(since, &changed_)) changed_.assign(1, {0, 0, t.width, t.height});
    if (changed_.empty()) return true;
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // With the row length set to the whole picture's, GL reads each rectangle straight out of the
    // full pixels, without a copy. In a picture 256 wide, a rectangle at x = 10, y = 4 starts at
    // texel 4 × 256 + 10 = 1034 and its next row at 1290.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, t.width);
    for (const TexelRect& r : changed_) {
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.w, r.h, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
        uploadedBytes_ += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4;
    }
    // These settings belong to the context, not to the texture: left in place, they would make the
    // other uploads here read from wrong offsets.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    ++uploads_;
    return true;
}

bool TextureCache::upload(const Texture& t, GLuint id) {
    const auto expected = static_cast<std::size_t>(t.width > 0 ? t.width : 0) * static_cast<std::size_t>(t.height > 0 ? t.height : 0) * 4;
    // GL reads as many bytes as the size asks for, so shorter pixels would be read past their end.
    if (expected == 0 || t.rgba.size() != expected) return false;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture v = 0 is the picture's top; the
    // shaders flip v to keep the game's convention of v growing upwards.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
    setParameters(t);
    if (t.smooth && t.mipmaps)
        mipLevels(t, [](int n, int w, int h, const std::uint8_t* rgba) {
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        });
    return true;
}

// Acts on whichever texture is bound, so the caller binds first.
void TextureCache::setParameters(const Texture& t) {
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool mips = t.smooth && t.mipmaps;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : t.smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
}

// The pixels handed to `level` last only for that call when the levels are made here. An 8 × 2
// picture gives 4 × 1, 2 × 1 and 1 × 1; a 1 × 1 picture gives none.
void TextureCache::mipLevels(const Texture& t, const std::function<void(int, int, int, const std::uint8_t*)>& level) {
    if (const MipChain* chain = t.readyMipChain()) {
        for (std::size_t i = 0; i < chain->levels.size(); ++i) {
            const MipChain::Level& l = chain->levels[i];
            level(static_cast<int>(i) + 1, l.width, l.height, l.rgba.data());
        }
        return;
    }
    // Made here, level by level, each from the one before. Done on the CPU
    // rather than by glGenerateMipmap, which software GL renders level by
    // level at many times the cost.
    std::vector<std::uint8_t> made;
    const std::uint8_t* from = t.rgba.data();
    int w = t.width, h = t.height;
    for (int n = 1; w > 1 || h > 1; ++n) {
        // `from` may point into `made`: the new level is complete before the assignment lets go of
        // the old one.
        made = halveLevel(from, w, h, &w, &h);
        level(n, w, h, made.data());
        from = made.data();
    }
}

// Two sizes, two wrap modes and three filters (nearest, linear, linear with mipmaps) make 12
// pictures.
std::vector<std::shared_ptr<Texture>> TextureCache::everyKind() {
    std::vector<std::shared_ptr<Texture>> kinds;
    for (int side : {2, 3})
        for (bool repeat : {true, false})
            for (int filter = 0; filter < 3; ++filter) {
                auto t = Texture::solid(side, side, 0xffffffffu, "kind");
                t->repeat = repeat;
                t->smooth = filter > 0;
                t->mipmaps = filter == 2;
                kinds.push_back(std::move(t));
            }
    return kinds;
}

}  // namespace render
