/*
 * Paints a win-rate chart into an RGBA picture in memory and writes it out as a PNG. Canvas does
 * the pixel work: bands, lines, discs and text all end in blend(), which clips to the picture and
 * mixes colours. savePlot maps levels and percentages to pixels and draws back to front, so bands
 * lie under the grid, the grid under the axes and the data on top. A missing font costs only the
 * labels, while a failed write fails the call.
 */
#include "app/BalancePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Screenshot.h"
#include "platform/render/TextCache.h"

namespace app {

namespace {

constexpr int kWidth = 1200, kHeight = 720;
// These leave a plot area of 884 by 566 pixels. The right margin is the widest because the legend
// is drawn in it.
constexpr int kLeft = 96, kRight = 220, kTop = 70, kBottom = 84;  // margins around the plot area

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kInk{40, 44, 52};
constexpr Rgb kGrid{222, 226, 232};
// Picked by line index modulo the array's size, so a sixth line gets the first colour again.
constexpr Rgb kLineColours[] = {{214, 48, 49}, {9, 132, 227}, {0, 160, 100}, {225, 140, 0}, {108, 92, 231}};
constexpr Rgb kBandColours[] = {{247, 249, 252}, {238, 242, 247}};

class Canvas {
public:
    Canvas() : picture_() {
        picture_.width = kWidth;
        picture_.height = kHeight;
        // 255 in all four channels is opaque white. blend() changes only red, green and blue, so
        // the picture stays opaque throughout.
        picture_.rgba.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    }

    void blend(int x, int y, Rgb c, float alpha) {
        // Drawing code relies on this test to run past the picture's edge and to pass coverage of
        // zero or less; coverage above 1 is capped below.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha <= 0.0f) return;
        alpha = std::min(alpha, 1.0f);
        std::uint8_t* p = &picture_.rgba[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
        const Rgb rgb = c;
        // Moves each channel towards the new colour by alpha and rounds: white 255 under ink red
        // 40 at alpha 0.5 gives 147.5, stored as 148.
        p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (rgb.r - p[0]) * alpha));
        p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (rgb.g - p[1]) * alpha));
        p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (rgb.b - p[2]) * alpha));
    }
    void fill(int x0, int y0, int x1, int y1, Rgb c) {
        // The end coordinates are excluded, so two bands that share an edge neither overlap nor
        // leave a gap.
        for (int y = std::max(0, y0); y < std::min(kHeight, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kWidth, x1); ++x) blend(x, y, c, 1.0f);
    }
    // A round-ended line `width` pixels wide, with soft edges.
    void line(float x0, float y0, float x1, float y1, float width, Rgb c) {
        const float r = width / 2.0f;
        // The box reaches one pixel beyond the line's radius, leaving room for the soft edge.
        const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r - 1)), maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
        const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r - 1)), maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                // Measured from the pixel's centre, hence the half, and relative to the line's
                // start.
                const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
                // Position of the nearest point along the line, 0 at the start and 1 at the end.
                // Clamping it gives the round ends, and a line of zero length uses 0, which avoids
                // a division by zero and leaves a disc.
                const float t = len2 > 0.0f ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
                const float d = std::hypot(px - t * dx, py - t * dy);
                // Coverage falls from 1 to 0 across one pixel around the edge. For width 3 the
                // radius is 1.5: full colour up to distance 1, half at 1.5, nothing from 2 on.
                blend(x, y, c, r + 0.5f - d);
            }
    }
    void disc(float x, float y, float radius, Rgb c) { line(x, y, x, y, radius * 2.0f, c); }

    enum class Anchor { Left, Centre, Right };
    // Text with its top at `y`; `vertical` turns it a quarter left, centred on (x, y).
    void text(const std::string& s, int x, int y, int size, Rgb c, Anchor a = Anchor::Left, bool bold = false,
              bool vertical = false) {
        render::TextStyle style;
        style.pixelSize = size;
        style.bold = bold;
        const auto t = fonts_.get(s, style);
        // Without a texture the label is skipped and drawing goes on; savePlot picks up the reason
        // through fontError().
        if (!t) return;
        const int w = t->width, h = t->height;
        if (vertical) {
            // Width and height swap roles here, and the anchor is not used.
            const int left = x - h / 2, top = y - w / 2;
            for (int ty = 0; ty < h; ++ty)
                for (int tx = 0; tx < w; ++tx) {
                    const float alpha = t->rgba[(static_cast<std::size_t>(ty) * w + tx) * 4 + 3] / 255.0f;
                    // Text columns become picture rows counted from the bottom: in a text 100
                    // wide, column 0 lands on row top + 99, so the words read upwards.
                    blend(left + ty, top + (w - 1 - tx), c, alpha);
                }
            return;
        }
        const int left = a == Anchor::Left ? x : a == Anchor::Centre ? x - w / 2 : x - w;
        for (int ty = 0; ty < h; ++ty)
            for (int tx = 0; tx < w; ++tx)
                blend(left + tx, y + ty, c, t->rgba[(static_cast<std::size_t>(ty) * w + tx) * 4 + 3] / 255.0f);
    }
    int textHeight(int size) {
        // The height starts as the pixel size, which remains the answer if measuring leaves it
        // unchanged. "Ag" covers both a tall letter and a descender.
        int w = 0, h = size;
        fonts_.measure("Ag", size, false, &w, &h);
        return h;
    }
    const render::Texture& picture() const { return picture_; }
    const std::string& fontError() const { return fonts_.error(); }

private:
    render::Texture picture_;
    render::TextCache fonts_;
};

}  // namespace

bool savePlot(const Plot& plot, const std::string& pngPath, std::string& error) {
    Canvas c;
    // At least 1, so that xAt never divides by zero for a plot without data.
    int levels = 1;
    for (const PlotLine& l : plot.lines) levels = std::max(levels, static_cast<int>(l.percent.size()));
    const int x0 = kLeft, x1 = kWidth - kRight, y0 = kTop, y1 = kHeight - kBottom;
    auto xAt = [&](double level) {
        // Each level owns an equal column and sits in its middle. With 10 levels a column is 88.4
        // pixels wide and level 1 is at 96 + 44.2 = 140.2.
        return static_cast<float>(x0 + (level - 0.5) / levels * (x1 - x0));
    };
    // Picture rows grow downwards, so the percentage is subtracted: 0 is at row 636, 50 at 353 and
    // 100 at 70.
    auto yAt = [&](double percent) { return static_cast<float>(y1 - percent / 100.0 * (y1 - y0)); };

    // The difficulty bands behind everything, named along the top.
    for (std::size_t i = 0; i < plot.bands.size(); ++i) {
        const PlotBand& b = plot.bands[i];
        // Half a level to each side reaches the column edges, so a band ending at level 5 meets
        // the one starting at level 6 exactly.
        const int bx0 = static_cast<int>(xAt(b.first - 0.5)), bx1 = static_cast<int>(xAt(b.last + 0.5));
        c.fill(bx0, y0, bx1, y1, kBandColours[i % 2]);
        c.text(b.name, (bx0 + bx1) / 2, y0 - 19, 13, {120, 126, 138}, Canvas::Anchor::Centre);
    }
    // Grid and axes.
    const int labelHeight = c.textHeight(15);
    for (int p = 0; p <= 100; p += 10) {
        const float y = yAt(p);
        c.line(static_cast<float>(x0), y, static_cast<float>(x1), y, p % 50 == 0 ? 1.5f : 1.0f, kGrid);
        c.line(static_cast<float>(x0 - 6), y, static_cast<float>(x0), y, 1.5f, kInk);
        c.text(std::to_string(p), x0 - 10, static_cast<int>(y) - labelHeight / 2, 15, kInk, Canvas::Anchor::Right);
    }
    for (int level = 1; level <= levels; ++level) {
        const float x = xAt(level);
        const bool labelled = level == 1 || level % 5 == 0;
        c.line(x, static_cast<float>(y1), x, static_cast<float>(y1 + (labelled ? 7 : 3)), 1.5f, kInk);
        if (labelled) c.text(std::to_string(level), static_cast<int>(x), y1 + 10, 15, kInk, Canvas::Anchor::Centre);
    }
    c.line(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x0), static_cast<float>(y1), 2.0f, kInk);
    c.line(static_cast<float>(x0), static_cast<float>(y1), static_cast<float>(x1), static_cast<float>(y1), 2.0f, kInk);
    c.text("Career level", (x0 + x1) / 2, y1 + 40, 17, kInk, Canvas::Anchor::Centre, true);
    c.text("Player wins (%)", 30, (y0 + y1) / 2, 17, kInk, Canvas::Anchor::Left, true, true);
    c.text(plot.title, (x0 + x1) / 2, 14, 21, kInk, Canvas::Anchor::Centre, true);

    // The lines, then the legend.
    for (std::size_t i = 0; i < plot.lines.size(); ++i) {
        const PlotLine& l = plot.lines[i];
        const Rgb colour = kLineColours[i % std::size(kLineColours)];
        for (std::size_t k = 0; k < l.percent.size(); ++k) {
            const float x = xAt(static_cast<double>(k + 1)), y = yAt(std::clamp(l.percent[k], 0.0, 100.0));
            // The last value has no successor, so a line with a single value is drawn as just a
            // disc. Values are clamped to keep the curve inside the plot area.
            if (k + 1 < l.percent.size())
                c.line(x, y, xAt(static_cast<double>(k + 2)), yAt(std::clamp(l.percent[k + 1], 0.0, 100.0)), 3.0f, colour);
            c.disc(x, y, 3.5f, colour);
        }
        const int ly = y0 + 20 + static_cast<int>(i) * 30;
        c.line(static_cast<float>(x1 + 24), static_cast<float>(ly), static_cast<float>(x1 + 58), static_cast<float>(ly), 3.0f, colour);
        c.disc(static_cast<float>(x1 + 41), static_cast<float>(ly), 3.5f, colour);
        c.text(l.name, x1 + 66, ly - c.textHeight(15) / 2, 15, kInk);
    }

    // Not a failure by itself: the call can return true with `error` filled, so callers should
    // look at both. A failed write below replaces this text.
    if (!c.fontError().empty()) error = c.fontError() + " (the chart is drawn without its labels)";
    if (!render::writePng(c.picture(), pngPath)) {
        error = "cannot write " + pngPath;
        return false;
    }
    return true;
}

}  // namespace app
