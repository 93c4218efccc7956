#pragma once
// GPU copies of textures, uploaded on first use and again whenever
// Texture::version changes. Entries hold the texture weakly and are freed by
// the next sweep once the game lets go of the picture.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/Texture.h"

namespace render {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture for a picture; a plain white one for none or for pixels
    // that do not match the stated size, so callers always have something to bind.
    GLuint get(const std::shared_ptr<Texture>& texture);
    GLuint white() const { return white_; }
    // Sends a picture the game is about to draw ahead of need: one that fits
    // `budgetBytes` whole, a bigger one a band of rows or a mip level at a
    // time until about that much went this call (at least one band). `sent`
    // gets the bytes sent. True once its GPU copy is whole (then `get` has
    // nothing left to do); a `get` before that sends the rest at once. A big
    // picture whose mip chain is not made yet is left to its first `get`
    // (making the chain here would be the cost this saves).
    bool prepare(const std::shared_ptr<Texture>& texture, std::size_t budgetBytes, std::size_t* sent = nullptr);
    void sweep();
    std::size_t size() const { return entries_.size(); }
    // Pictures sent to the GPU (new ones whole, changed ones whole or the part
    // that changed) and their bytes (the first level's), since the cache was made.
    std::size_t uploads() const { return uploads_; }
    std::size_t uploadedBytes() const { return uploadedBytes_; }

    // Puts a picture into the GL texture `id` with the parameters the cache
    // gives it (wrap, filters, the mip chain); false when its pixels do not
    // match its size.
    static bool upload(const Texture& texture, GLuint id);
    // The levels below the first that an upload of a mipmapped picture sends,
    // in order (level number, size, pixels): its chain made ahead when that is
    // ready, else made now from its pixels (which must match its size).
    static void mipLevels(const Texture& texture, const std::function<void(int level, int w, int h, const std::uint8_t* rgba)>& level);
    // One small picture of every kind of GL texture this cache makes: each
    // wrap mode and filter (with and without a mip chain), in a power-of-two
    // size and in another, as drivers compile a shader variant per kind.
    static std::vector<std::shared_ptr<Texture>> everyKind();

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        std::uint64_t version = 0;
        GLuint id = 0;
        bool valid = false;
        int width = 0, height = 0;  // of the last upload
        bool smooth = false, repeat = false;
        // A copy sent ahead in parts: the rows of the first level sent so
        // far, then the mip levels; -1 when whole.
        int rowsSent = -1;
        std::size_t levelsSent = 0;
    };
    // Sends more of a partial copy, about `budgetBytes` (all of it for
    // SIZE_MAX); true once whole.
    bool sendPart(const Texture& texture, Entry& entry, std::size_t budgetBytes, std::size_t* sent = nullptr);
    static void setParameters(const Texture& texture);
    // New pixels for a picture of the same size without mipmaps (a video
    // frame, a glyph page): written into the texture already there, only the
    // part changed since the copy at version `since` when the picture knows it.
    bool update(const Texture& texture, const Entry& entry, std::uint64_t since);
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    std::size_t uploads_ = 0, uploadedBytes_ = 0;
    std::vector<TexelRect> changed_;  // reused by every update
};

}  // namespace render
