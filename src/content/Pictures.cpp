#include "content/Pictures.h"

#include <algorithm>
#include <cmath>

#include "content/Fighters.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture.h"

namespace content {

namespace {

using render::Texture;

struct Canvas {
    std::shared_ptr<Texture> tex;
    void put(int x, int y, glm::vec4 c) {
        if (x < 0 || y < 0 || x >= tex->width || y >= tex->height) return;
        auto* p = &tex->rgba[(static_cast<std::size_t>(y) * tex->width + x) * 4];
        const float a = c.a, ia = 1.0f - a;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::clamp(c[k] * 255.0f * a + p[k] * ia, 0.0f, 255.0f));
        p[3] = static_cast<std::uint8_t>(std::clamp(255.0f * a + p[3] * ia, 0.0f, 255.0f));
    }
    // A filled ellipse with a soft one-pixel edge.
    void ellipse(float cx, float cy, float rx, float ry, glm::vec4 c) {
        for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
            for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
                const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
                const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
                if (d < 1.0f) put(x, y, {c.r, c.g, c.b, c.a * std::clamp(1.0f - d, 0.0f, 1.0f)});
            }
    }
    void box(int x0, int y0, int x1, int y1, glm::vec4 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, c);
    }
};


// A head-and-shoulders portrait of a roster look: skin, hair and outfit colours.
std::shared_ptr<Texture> avatar(int characterIndex, int size) {
    const FighterLook look = rosterLooks()[static_cast<std::size_t>(characterIndex)];
    Canvas c{Texture::solid(size, size, 0)};
    const float s = static_cast<float>(size);
    // Backdrop: a vertical gradient in the outfit's colour.
    for (int y = 0; y < size; ++y) {
        const float t = static_cast<float>(y) / s;
        const glm::vec4 top = glm::vec4(glm::vec3(look.primary) * 0.55f + 0.25f, 1.0f);
        const glm::vec4 bottom = glm::vec4(glm::vec3(look.primary) * 0.25f, 1.0f);
        for (int x = 0; x < size; ++x) c.put(x, y, glm::mix(top, bottom, t));
    }
    const glm::vec4 skin(glm::vec3(look.skin), 1.0f), hair(glm::vec3(look.hair), 1.0f);
    const glm::vec4 outfit(glm::vec3(look.secondary), 1.0f);
    c.ellipse(s * 0.5f, s * 1.02f, s * 0.44f, s * 0.30f, outfit);           // shoulders
    c.ellipse(s * 0.5f, s * 0.78f, s * 0.10f, s * 0.12f, skin * 0.9f);      // neck
    c.ellipse(s * 0.5f, s * 0.47f, s * 0.22f, s * 0.27f, skin);             // head
    c.ellipse(s * 0.5f, s * 0.27f, s * 0.21f, s * 0.11f, hair);             // hair
    c.ellipse(s * 0.42f, s * 0.47f, s * 0.025f, s * 0.02f, {0.1f, 0.1f, 0.12f, 1});  // eyes
    c.ellipse(s * 0.58f, s * 0.47f, s * 0.025f, s * 0.02f, {0.1f, 0.1f, 0.12f, 1});
    c.box(static_cast<int>(s * 0.44f), static_cast<int>(s * 0.61f), static_cast<int>(s * 0.56f),
          static_cast<int>(s * 0.63f), {0.45f, 0.18f, 0.16f, 1});         // mouth
    c.tex->name = "avatar";
    return c.tex;
}

// Arena floors: canvas weave, wood boards, blue mat, red mat.
std::shared_ptr<Texture> ground(int n) {
    const int size = 256;
    Canvas c{Texture::solid(size, size, 0xffffffff)};
    const glm::vec3 bases[] = {{0.78f, 0.74f, 0.66f}, {0.55f, 0.36f, 0.20f}, {0.16f, 0.30f, 0.62f}, {0.62f, 0.14f, 0.14f}};
    const glm::vec3 base = bases[(n - 1) % 4];
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float v = 1.0f;
            if (n % 4 == 2) v = 0.85f + 0.15f * std::sin(y * 0.9f + std::sin(x * 0.05f) * 3.0f) - ((x % 64) < 2 ? 0.3f : 0.0f);
            else v = 0.9f + 0.1f * (((x / 4) + (y / 4)) % 2) - 0.06f * ((x * 7 + y * 13) % 5) / 5.0f;
            c.put(x, y, glm::vec4(base * v, 1.0f));
        }
    c.tex->name = "ground" + std::to_string(n);
    return c.tex;
}

}  // namespace

void registerPictures(engine::Resources& r) {
    for (int n = 1; n <= 20; ++n) {
        r.add<Texture>("CharacterAvatar/" + std::to_string(n), [n] { return avatar(n + 13, 128); });
        r.add<Texture>("CharacterHalfBody/" + std::to_string(n), [n] { return avatar(n + 13, 256); });
    }
    // Every character of the roster, opponents included, by character index.
    for (int i = 0; i < static_cast<int>(rosterLooks().size()); ++i)
        r.add<Texture>("CharacterPortrait/" + std::to_string(i), [i] { return avatar(i, 128); });
    for (int n = 1; n <= 4; ++n) r.add<Texture>("Textures/g" + std::to_string(n), [n] { return ground(n); });
}

}  // namespace content
