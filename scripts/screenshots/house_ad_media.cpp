// Paints the media of a made-up house ad for the screenshot command: the
// promotion picture, the promoted game's icon and its trailer, so the house
// ads can be downloaded from a local server and photographed without any
// media file in the repository.
//   house_ad_media DIR   writes DIR/poster.png, DIR/icon.png and DIR/trailer.mp4
#include <SDL_ttf.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/video/ClipWriter.h"

namespace {

constexpr float kTau = 6.28318530718f;
constexpr const char* kTitleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
constexpr const char* kTaglineFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Rgb {
    float r = 0, g = 0, b = 0;
};
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
Rgb mix(Rgb a, Rgb b, float t) { return a + (Rgb{b.r - a.r, b.g - a.g, b.b - a.b}) * t; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
float hash(float x, float y) {
    const float s = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
    return s - std::floor(s);
}

// Distance from p to the segment a-b, minus the radius: below 0 inside the capsule.
float capsule(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float dx = bx - ax, dy = by - ay;
    const float t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    const float ex = px - (ax + dx * t), ey = py - (ay + dy * t);
    return std::sqrt(ex * ex + ey * ey) - r;
}
float circle(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

// A picture in floats, rows top to bottom.
struct Picture {
    int w, h;
    std::vector<Rgb> px;
    std::vector<float> alpha;
    Picture(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(w) * h), alpha(px.size(), 1.0f) {}
    Rgb& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
    // Paints a shape given by its signed distance (in pixels) with a soft edge.
    template <class Distance>
    void shape(Rgb colour, float opacity, Distance d) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float cover = clamp01(0.5f - d(x + 0.5f, y + 0.5f)) * opacity;
                if (cover > 0) at(x, y) = mix(at(x, y), colour, cover);
            }
    }
    std::vector<std::uint8_t> bytes(int channels) const {
        std::vector<std::uint8_t> out(px.size() * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < px.size(); ++i) {
            out[i * channels + 0] = static_cast<std::uint8_t>(clamp01(px[i].r) * 255 + 0.5f);
            out[i * channels + 1] = static_cast<std::uint8_t>(clamp01(px[i].g) * 255 + 0.5f);
            out[i * channels + 2] = static_cast<std::uint8_t>(clamp01(px[i].b) * 255 + 0.5f);
            if (channels == 4) out[i * channels + 3] = static_cast<std::uint8_t>(clamp01(alpha[i]) * 255 + 0.5f);
        }
        return out;
    }
};

// One boxer, seen from the side, facing right (dir 1) or left (dir -1).
// (fx, fy) is the point between the feet; s the height of a standing boxer.
// `punch` 0..1 stretches the lead arm, `bob` lowers the body.
void boxer(Picture& p, float fx, float fy, float s, float dir, Rgb glove, Rgb trunks, float punch, float bob) {
    auto X = [&](float u) { return fx + dir * u * s; };
    auto Y = [&](float v) { return fy - (v - bob * (v > 0.05f ? 1.0f : 0.0f) * 0.04f) * s; };
    const Rgb skin{0.62f, 0.40f, 0.28f}, shade{0.32f, 0.19f, 0.13f};
    const float hipX = X(0.0f), hipY = Y(0.50f), neckX = X(0.06f), neckY = Y(0.80f);
    const float shoulderX = X(0.07f), shoulderY = Y(0.76f);
    // The body, darker at the back, the rim light from the ring's lamps above.
    auto body = [&](float x, float y) {
        float d = capsule(x, y, hipX, hipY, neckX, neckY, 0.085f * s);
        d = std::min(d, circle(x, y, X(0.09f), Y(0.90f), 0.065f * s));  // head
        d = std::min(d, capsule(x, y, hipX, hipY, X(-0.10f), Y(0.02f), 0.045f * s));  // back leg
        d = std::min(d, capsule(x, y, hipX, hipY, X(0.12f), Y(0.02f), 0.045f * s));   // front leg
        return d;
    };
    p.shape(shade, 1.0f, body);
    p.shape(skin, 1.0f, [&](float x, float y) { return body(x - dir * 0.012f * s, y + 0.012f * s) + 0.012f * s; });
    // Trunks with a gold waistband, shoes.
    p.shape(trunks, 1.0f, [&](float x, float y) {
        return std::min(capsule(x, y, X(-0.01f), Y(0.52f), X(0.03f), Y(0.42f), 0.105f * s),
                        capsule(x, y, X(0.01f), Y(0.50f), X(0.10f), Y(0.36f), 0.06f * s));
    });
    p.shape({0.95f, 0.76f, 0.22f}, 1.0f, [&](float x, float y) { return capsule(x, y, X(-0.07f), Y(0.585f), X(0.09f), Y(0.60f), 0.018f * s); });
    p.shape({0.08f, 0.08f, 0.10f}, 1.0f, [&](float x, float y) {
        return std::min(capsule(x, y, X(-0.12f), Y(0.02f), X(-0.06f), Y(0.02f), 0.03f * s),
                        capsule(x, y, X(0.11f), Y(0.02f), X(0.18f), Y(0.02f), 0.03f * s));
    });
    // Guard hand by the chin, lead hand out front.
    const float guardX = X(0.19f), guardY = Y(0.86f);
    const float leadX = X(0.26f + 0.20f * punch), leadY = Y(0.80f + 0.02f * punch);
    auto arms = [&](float x, float y) {
        return std::min(capsule(x, y, shoulderX, shoulderY, X(0.14f), Y(0.70f), 0.035f * s),
                        std::min(capsule(x, y, X(0.14f), Y(0.70f), guardX, guardY, 0.032f * s),
                                 capsule(x, y, shoulderX, shoulderY, leadX, leadY, 0.034f * s)));
    };
    p.shape(skin, 1.0f, arms);
    for (auto [gx, gy] : {std::pair{guardX, guardY}, std::pair{leadX, leadY}}) {
        p.shape(glove * 0.6f, 1.0f, [&](float x, float y) { return circle(x, y, gx, gy, 0.058f * s); });
        p.shape(glove, 1.0f, [&](float x, float y) { return circle(x, y, gx - dir * 0.008f * s, gy - 0.01f * s, 0.046f * s); });
        p.shape(mix(glove, {1, 1, 1}, 0.6f), 0.8f,
                [&](float x, float y) { return circle(x, y, gx - dir * 0.012f * s, gy - 0.026f * s, 0.014f * s); });
    }
}

// The arena: night sky, the crowd in the dark with camera flashes, lamps, the
// ring with its posts and ropes and two boxers squaring up. `t` is the time
// in seconds (the trailer moves, the poster is t = 0.6).
void arena(Picture& p, float t) {
    const float w = static_cast<float>(p.w), h = static_cast<float>(p.h);
    const float cx = w * 0.5f;
    const float floorTop = h * 0.66f;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            Rgb c = mix({0.04f, 0.03f, 0.10f}, {0.30f, 0.05f, 0.12f}, smooth(0.0f, 0.62f, v));
            // The crowd: rows of heads against the lit haze.
            if (v > 0.34f && v < 0.70f) {
                const float row = std::floor((v - 0.34f) / 0.07f);
                const float col = u * 60.0f + row * 0.5f;
                const float jitter = hash(std::floor(col), row);
                const float headV = 0.34f + row * 0.07f + 0.03f + 0.012f * jitter;
                const float du = (col - std::floor(col) - 0.5f) / 60.0f * (w / h);
                const float dv = v - headV;
                const bool head = du * du + dv * dv < 0.014f * 0.014f || (v > headV + 0.008f);
                if (head) c = mix(c, {0.05f, 0.03f, 0.07f}, 0.85f - 0.1f * row);
                // A camera flash here and there, different ones each moment.
                const float flash = hash(std::floor(col), row + std::floor(t * 8.0f));
                if (flash > 0.985f && std::fabs(du) < 0.004f && std::fabs(dv + 0.004f) < 0.007f) c = {1.0f, 0.97f, 0.9f};
            }
            // Three lamps above the ring.
            for (float lamp : {-0.32f, 0.0f, 0.32f}) {
                const float lx = 0.5f + lamp + 0.03f * std::sin(t * 1.3f + lamp * 9.0f);
                const float spread = std::fabs(u - lx) / (0.05f + 0.28f * v);
                c = c + Rgb{1.0f, 0.85f, 0.6f} * (0.16f * std::max(0.0f, 1.0f - spread) * (1.0f - v * 0.6f));
            }
            // The ring's canvas and the red apron in front.
            if (y > floorTop) {
                const float depth = (y - floorTop) / (h - floorTop);
                const float edge = 0.30f - 0.12f * depth;  // the floor narrows into the distance
                if (u > edge - 0.1f && u < 1.1f - edge) {
                    const float lit = 1.0f - 0.9f * std::pow(std::fabs(u - 0.5f) * 1.6f, 2.0f);
                    c = mix({0.30f, 0.34f, 0.46f}, {0.80f, 0.83f, 0.90f}, clamp01(lit) * (0.7f + 0.3f * depth));
                    if (depth > 0.78f) c = mix({0.55f, 0.05f, 0.08f}, {0.30f, 0.02f, 0.05f}, (depth - 0.78f) / 0.22f);
                }
            }
            p.at(x, y) = c;
        }
    // Posts at the back corners, ropes between them and out to the front.
    const float postTop = h * 0.40f;
    const float leftPost = w * 0.20f, rightPost = w * 0.80f;
    for (float post : {leftPost, rightPost}) {
        p.shape({0.55f, 0.56f, 0.60f}, 1.0f, [&](float x, float y) { return capsule(x, y, post, postTop, post, floorTop + 4, h * 0.014f); });
        p.shape({0.85f, 0.10f, 0.12f}, 1.0f, [&](float x, float y) { return capsule(x, y, post, postTop - 4, post, postTop + 8, h * 0.02f); });
    }
    const Rgb ropes[3] = {{0.85f, 0.10f, 0.12f}, {0.95f, 0.95f, 0.95f}, {0.12f, 0.22f, 0.75f}};
    for (int i = 0; i < 3; ++i) {
        const float ry = postTop + h * (0.04f + 0.065f * i);
        p.shape(ropes[i], 1.0f, [&](float x, float y) { return capsule(x, y, leftPost, ry, rightPost, ry, h * 0.006f); });
        p.shape(ropes[i], 1.0f, [&](float x, float y) { return capsule(x, y, leftPost, ry, -w * 0.05f, ry + h * 0.38f, h * 0.008f); });
        p.shape(ropes[i], 1.0f, [&](float x, float y) { return capsule(x, y, rightPost, ry, w * 1.05f, ry + h * 0.38f, h * 0.008f); });
    }
    // Their shadows on the canvas, then the two of them.
    const float feet = h * 0.86f, size = h * 0.56f;
    const float sway = std::sin(t * kTau * 0.8f);
    const float punch = std::pow(std::max(0.0f, std::sin(t * kTau * 0.5f)), 6.0f);
    const float gap = size * (0.50f - 0.05f * punch);
    for (float side : {-1.0f, 1.0f})
        p.shape({0.10f, 0.10f, 0.16f}, 0.45f, [&](float x, float y) {
            const float dx = (x - (cx + side * gap)) / (size * 0.26f), dy = (y - feet) / (size * 0.035f);
            return (std::sqrt(dx * dx + dy * dy) - 1.0f) * size * 0.03f;
        });
    boxer(p, cx - gap + sway * size * 0.02f, feet, size, 1.0f, {0.86f, 0.12f, 0.12f}, {0.80f, 0.10f, 0.12f}, punch,
          0.5f + 0.5f * sway);
    boxer(p, cx + gap + sway * size * 0.02f, feet, size, -1.0f, {0.15f, 0.32f, 0.88f}, {0.12f, 0.20f, 0.60f}, 0.0f,
          0.5f - 0.5f * sway);
    // A vignette pulls the eye to the middle.
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const float dx = (x / w - 0.5f) * 1.3f, dy = y / h - 0.5f;
            p.at(x, y) = p.at(x, y) * (1.0f - 0.55f * smooth(0.3f, 0.85f, std::sqrt(dx * dx + dy * dy)));
        }
}

// Blends a line of text, centred on (cx, top), gold to orange from top to
// bottom with a dark outline and a drop shadow; `opacity` fades it.
void title(Picture& p, const char* fontFile, int size, const std::string& line, float cx, float top, Rgb upper,
           Rgb lower, float opacity) {
    TTF_Font* font = TTF_OpenFont(fontFile, size);
    if (!font) {
        std::fprintf(stderr, "house_ad_media: no font %s: %s\n", fontFile, TTF_GetError());
        return;
    }
    const int outline = std::max(2, size / 14);
    auto blit = [&](SDL_Surface* s, int ox, int oy, auto colourAt) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const int px = ox + x, py = oy + y;
                if (px < 0 || py < 0 || px >= p.w || py >= p.h) continue;
                const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                const float a = src[3] / 255.0f * opacity;
                if (a > 0) p.at(px, py) = mix(p.at(px, py), colourAt(static_cast<float>(y) / rgba->h), a);
            }
        SDL_FreeSurface(rgba);
    };
    TTF_SetFontOutline(font, outline);
    SDL_Surface* back = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    SDL_Surface* face = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (back && face) {
        const int left = static_cast<int>(cx) - back->w / 2, y0 = static_cast<int>(top);
        blit(back, left + outline, y0 + outline * 2, [](float) { return Rgb{0, 0, 0}; });
        blit(back, left, y0, [](float) { return Rgb{0.10f, 0.03f, 0.02f}; });
        blit(face, left + outline, y0 + outline, [&](float v) { return mix(upper, lower, v); });
    }
    if (back) SDL_FreeSurface(back);
    if (face) SDL_FreeSurface(face);
    TTF_CloseFont(font);
}

void posterTitles(Picture& p, float opacity) {
    const float h = static_cast<float>(p.h);
    title(p, kTitleFont, static_cast<int>(h * 0.15f), "KNOCKOUT KINGS", p.w * 0.5f, h * 0.05f, {1.0f, 0.93f, 0.55f},
          {0.95f, 0.55f, 0.12f}, opacity);
    title(p, kTaglineFont, static_cast<int>(h * 0.045f), "STEP INTO THE RING", p.w * 0.5f, h * 0.235f,
          {1.0f, 1.0f, 1.0f}, {0.85f, 0.88f, 0.95f}, opacity);
}

// The icon: a red glove under a gold crown on a dark rounded square.
Picture icon(int s) {
    Picture p(s, s);
    const float fs = static_cast<float>(s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            const float dx = (x + 0.5f) / fs - 0.5f, dy = (y + 0.5f) / fs - 0.42f;
            p.at(x, y) = mix({0.42f, 0.08f, 0.30f}, {0.06f, 0.05f, 0.16f}, smooth(0.0f, 0.75f, std::sqrt(dx * dx + dy * dy)));
            // Rounded corners, as a store shows an app icon.
            const float qx = std::max(std::fabs(x + 0.5f - fs / 2) - fs * 0.32f, 0.0f);
            const float qy = std::max(std::fabs(y + 0.5f - fs / 2) - fs * 0.32f, 0.0f);
            p.alpha[static_cast<std::size_t>(y) * s + x] = clamp01(0.5f - (std::hypot(qx, qy) - fs * 0.18f));
        }
    const Rgb red{0.88f, 0.12f, 0.12f}, dark{0.50f, 0.04f, 0.06f};
    auto glove = [&](float x, float y) {
        float d = circle(x, y, fs * 0.52f, fs * 0.56f, fs * 0.22f);
        d = std::min(d, circle(x, y, fs * 0.31f, fs * 0.60f, fs * 0.09f));  // thumb
        return std::min(d, capsule(x, y, fs * 0.44f, fs * 0.80f, fs * 0.62f, fs * 0.80f, fs * 0.09f));
    };
    p.shape(dark, 1.0f, glove);
    p.shape(red, 1.0f, [&](float x, float y) { return glove(x + fs * 0.015f, y + fs * 0.02f) + fs * 0.02f; });
    p.shape({1.0f, 0.6f, 0.6f}, 0.7f, [&](float x, float y) { return circle(x, y, fs * 0.45f, fs * 0.46f, fs * 0.05f); });
    p.shape({0.96f, 0.94f, 0.90f}, 1.0f, [&](float x, float y) { return capsule(x, y, fs * 0.40f, fs * 0.83f, fs * 0.66f, fs * 0.83f, fs * 0.055f); });
    // The crown.
    const Rgb gold{0.98f, 0.78f, 0.20f};
    p.shape(gold, 1.0f, [&](float x, float y) {
        // A band with three points rising from it, the middle one highest.
        float d = capsule(x, y, fs * 0.34f, fs * 0.28f, fs * 0.70f, fs * 0.28f, fs * 0.04f);
        for (float tip : {0.34f, 0.52f, 0.70f}) {
            const float top = tip == 0.52f ? 0.09f : 0.13f;
            const float across = std::fabs(x / fs - tip) / 0.075f;  // 0 on the point's axis, 1 at its base's edge
            const float v = y / fs;
            if (v > top && v < 0.28f && across < (v - top) / (0.28f - top)) d = std::min(d, -1.0f);
        }
        return d;
    });
    for (float tip : {0.34f, 0.52f, 0.70f})
        p.shape({1.0f, 0.95f, 0.7f}, 1.0f,
                [&](float x, float y) { return circle(x, y, fs * tip, fs * (tip == 0.52f ? 0.09f : 0.13f), fs * 0.028f); });
    return p;
}

bool writePng(const std::filesystem::path& file, const Picture& p, int channels) {
    const auto bytes = p.bytes(channels);
    if (stbi_write_png(file.c_str(), p.w, p.h, channels, bytes.data(), p.w * channels)) return true;
    std::fprintf(stderr, "house_ad_media: could not write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: house_ad_media DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "house_ad_media: %s\n", TTF_GetError());
        return 1;
    }
    Picture poster(1280, 720);
    arena(poster, 0.6f);
    posterTitles(poster, 1.0f);
    bool ok = writePng(dir / "poster.png", poster, 3);
    ok = writePng(dir / "icon.png", icon(256), 4) && ok;

    // Four seconds of the two boxers trading; the title comes up at the end.
    const video::ClipShape shape{640, 360, 24, 96};
    const std::string problem = video::writeClip(
        dir / "trailer.mp4", shape,
        [](int frame, std::uint8_t* rgb, const video::ClipShape& s) {
            const float t = static_cast<float>(frame) / static_cast<float>(s.fps);
            Picture p(s.width, s.height);
            arena(p, t);
            posterTitles(p, smooth(2.2f, 3.0f, t));
            const auto bytes = p.bytes(3);
            std::copy(bytes.begin(), bytes.end(), rgb);
        },
        4);
    if (!problem.empty()) {
        std::fprintf(stderr, "house_ad_media: the trailer: %s\n", problem.c_str());
        ok = false;
    }
    TTF_Quit();
    return ok ? 0 : 1;
}
