#include "platform/sdk/SandboxAdClip.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace sdk {

namespace {

constexpr float kTau = 6.28318530718f;

struct Colour {
    float r, g, b;
};

Colour mix(Colour a, Colour b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A made-up game trailer: a sky that shifts colour, stripes sweeping past,
// and a ball bouncing on the ground with its shadow. Every motion completes a
// whole cycle over the clip, so the loop has no seam.
void paintTrailer(int frame, std::uint8_t* rgb, const video::ClipShape& s) {
    const float phase = static_cast<float>(frame) / static_cast<float>(s.frames);  // 0..1 over the clip
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const Colour skyTop = mix({0.10f, 0.22f, 0.55f}, {0.45f, 0.12f, 0.50f}, 0.5f + 0.5f * std::sin(phase * kTau));
    const Colour skyLow{0.98f, 0.62f, 0.25f};
    const Colour ground{0.16f, 0.42f, 0.20f};
    const float groundY = h * 0.78f;
    const float radius = h * 0.13f;
    const float ballX = w * (0.5f + 0.32f * std::sin(phase * kTau));
    const float bounce = std::fabs(std::sin(phase * kTau * 2.0f));
    const float ballY = groundY - radius - bounce * h * 0.42f;
    for (int y = 0; y < s.height; ++y) {
        const float fy = static_cast<float>(y);
        for (int x = 0; x < s.width; ++x) {
            const float fx = static_cast<float>(x);
            Colour c;
            if (fy < groundY) {
                c = mix(skyTop, skyLow, fy / groundY);
                // Stripes sweep to the left, one stripe width per clip.
                const float stripe = std::fmod(fx + fy * 0.6f + phase * w * 0.25f, w * 0.125f) / (w * 0.125f);
                if (stripe < 0.5f) c = mix(c, {1, 1, 1}, 0.10f);
            } else {
                c = mix(ground, {0.08f, 0.25f, 0.10f}, (fy - groundY) / (h - groundY));
                // The shadow shrinks as the ball rises.
                const float sx = (fx - ballX) / (radius * (1.3f - 0.6f * bounce));
                const float sy = (fy - groundY - 6.0f) / (radius * 0.25f);
                if (sx * sx + sy * sy < 1.0f) c = mix(c, {0, 0, 0}, 0.45f);
            }
            const float dx = fx - ballX, dy = fy - ballY;
            if (dx * dx + dy * dy < radius * radius) {
                // A lit ball: brighter towards its upper left.
                const float light = std::clamp(0.75f - (dx + dy) / (radius * 2.2f), 0.3f, 1.0f);
                c = {0.95f * light + 0.05f, 0.20f * light, 0.18f * light};
            }
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * s.width + x) * 3];
            p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
        }
    }
}

}  // namespace

video::ClipShape sandboxAdClipShape() { return {480, 270, 24, 72}; }

std::string makeSandboxAdClip(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0) return {};
    const std::filesystem::path part = file.string() + ".part";
    std::string problem = video::writeClip(part, sandboxAdClipShape(), paintTrailer, 5);
    if (problem.empty()) {
        std::filesystem::rename(part, file, ec);
        if (ec) problem = "could not move the clip into place: " + ec.message();
    }
    if (!problem.empty()) std::filesystem::remove(part, ec);
    return problem;
}

}  // namespace sdk
