/*
 * Turns the world's UI trees into quads for the batch. draw() finds the outermost canvases, sorts
 * them and walks each tree with visit(), which hands down a Branch holding the scale, alpha, clip
 * and scroll shift gathered on the way. drawWidgets() then breaks each object's widgets into
 * boxes, pictures and text, and GL draws them when the batch ends. The helpers use the texture
 * cache and glyph atlas that draw() stores at its start, so they work only within it. prepare()
 * walks a tree ahead of time to gather its pictures and lay out its texts with the same styles.
 */
#include "platform/render/UiPass.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Layout.h"

namespace render {
namespace {

// The widget look shared by toggles, sliders and input fields.
constexpr glm::vec4 kBoxColor{0.96f, 0.96f, 0.98f, 1.0f};
constexpr glm::vec4 kTrackColor{0.16f, 0.18f, 0.24f, 0.95f};
constexpr glm::vec4 kAccentColor{0.95f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kDarkText{0.10f, 0.11f, 0.14f, 1.0f};
constexpr glm::vec4 kOutlineColor{0.03f, 0.03f, 0.05f, 0.85f};
// Multiplied into the branch's alpha, so a disabled widget in a faded group fades further.
constexpr float kDisabledAlpha = 0.5f;
constexpr double kCaretBlink = 0.53;  // seconds on, then as long off

// The weights add up to 1, so white gives 1 and black 0; alpha plays no part.
float luminance(glm::vec4 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Multiplies the colour's own alpha rather than replacing it.
glm::vec4 withAlpha(glm::vec4 c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// A button tints the image on its own object: lighter under the pointer,
// darker while held, grey when it cannot be used.
glm::vec4 buttonTint(glm::vec4 c, const ui::Button& b) {
    // A button switched off as a component leaves the picture as it is; only an enabled one that
    // cannot be used turns it grey.
    if (!b.enabled()) return c;
    if (!b.interactable || !ui::groupsAllowInteraction(b.gameObject())) {
        const glm::vec3 grey(luminance(c));
        return {glm::mix(glm::vec3(c), grey, 0.7f) * 0.75f, c.a * 0.6f};
    }
    // Held wins over hovered, as the pointer is usually over a held button too.
    if (b.pressed) return {glm::vec3(c) * 0.78f, c.a};
    if (b.hovered) return {glm::mix(glm::vec3(c), glm::vec3(1.0f), 0.18f), c.a};
    return c;
}

// Rounds outwards so that pixels partly covered stay visible: x = 10.3 with a width of 5 gives 10
// to 16, a box 6 wide.
ScissorBox scissorOf(const ui::Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Boxes that do not meet give a size of 0, which hides everything: 0 to 10 and 20 to 30 give x0 =
// 20, x1 = 10 and so a width of 0.
ScissorBox intersect(const ScissorBox& a, const ScissorBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

TextHAlign horizontal(ui::TextAlign a) {
    switch (a) {
        case ui::TextAlign::UpperLeft:
        case ui::TextAlign::MiddleLeft:
        case ui::TextAlign::LowerLeft: return TextHAlign::Left;
        case ui::TextAlign::UpperRight:
        case ui::TextAlign::MiddleRight:
        case ui::TextAlign::LowerRight: return TextHAlign::Right;
        default: return TextHAlign::Center;
    }
}

// 0 bottom, 1 middle, 2 top.
int vertical(ui::TextAlign a) {
    switch (a) {
        case ui::TextAlign::UpperLeft:
        case ui::TextAlign::UpperCenter:
        case ui::TextAlign::UpperRight: return 2;
        case ui::TextAlign::LowerLeft:
        case ui::TextAlign::LowerCenter:
        case ui::TextAlign::LowerRight: return 0;
        default: return 1;
    }
}

ui::Rect shifted(ui::Rect r, glm::vec2 by) { return {r.x + by.x, r.y + by.y, r.w, r.h}; }

}  // namespace

// How far the content moves from its place at the top left of the view. With content 300 high in a
// view of 100 the overhang is 200: position y = 1 (the top) moves it by 0, y = 0 by 200 upwards.
// Content smaller than the view stays put, as does an axis the view does not scroll.
glm::vec2 scrollOffset(const ui::ScrollView& view, glm::vec2 viewSize, glm::vec2 contentSize) {
    const glm::vec2 overhang = glm::max(contentSize - viewSize, glm::vec2(0.0f));
    const glm::vec2 p = view.normalizedPosition();
    return {view.horizontal ? -p.x * overhang.x : 0.0f, view.vertical ? (1.0f - p.y) * overhang.y : 0.0f};
}

bool UiPass::init(std::string* error) { return batch_.init(error); }

// Textures are brought up to date while the trees are walked, and the drawing waits for
// batch_.end(), so the cache and the atlas must live until this returns.
void UiPass::draw(engine::World& world, glm::ivec2 screen, TextureCache& textures, GlyphAtlas& glyphs) {
    screen_ = glm::vec2(screen);
    textures_ = &textures;
    glyphs_ = &glyphs;
    time_ = world.engine().time().unscaledTime();
    scrolledContent_.clear();

    // Outermost canvases, from the world's list of enabled ones; nested ones
    // draw with the tree they sit in, and a switched-off canvas hides every
    // canvas below it.
    canvases_.clear();
    world.forEachTracked<ui::Canvas>([&](ui::Canvas& c) {
        engine::GameObject& o = c.gameObject();
        // An object with several canvases is taken once, through the one getComponent() returns.
        if (o.isDestroyed() || o.getComponent<ui::Canvas>() != &c) return;
        for (const engine::GameObject* p = o.parent(); p; p = p->parent())
            if (p->getComponent<ui::Canvas>()) return;
        canvases_.emplace_back(&o, c.sortingOrder);
    });
    // Lower orders are drawn first and so end up underneath. A stable sort keeps canvases of equal
    // order in the world's order, so they do not swap places between frames.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

    glViewport(0, 0, screen.x, screen.y);
    batch_.begin(screen);
    for (auto& [object, order] : canvases_) visit(*object, Branch{});
    batch_.end();
}

// Draws one quad through the same path as a real frame, so the driver can do its first-use work
// for this kind of texture early. The quad covers its whole 1 × 1 screen and so fills whatever
// viewport is current; clipped, it reaches only the bottom left pixel. It uses neither the cache
// nor the atlas, so it may come before the first draw().
void UiPass::warmUp(GLuint texture, bool clipped) {
    batch_.begin({1, 1});
    const ScissorBox whole{0, 0, 1, 1};
    if (clipped) batch_.setScissor(&whole);
    UiQuad q;
    q.rect = {0.0f, 0.0f, 1.0f, 1.0f};
    q.texture = texture;
    batch_.add(q);
    batch_.end();
}

// The branch comes by value: what an object changes in it reaches its children but not its
// siblings.
void UiPass::visit(engine::GameObject& o, Branch b) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    if (auto* c = o.getComponent<ui::Canvas>()) {
        if (!c->enabled()) return;
        // Replaces the scale gathered so far, so a nested canvas starts afresh instead of
        // multiplying with its parents.
        b.scale = ui::canvasScale(*c, screen_);
    } else {
        // A scaled rect scales its text and corners with it.
        const glm::vec2 k = glm::abs(ui::localScaleOf(o));
        // Text and corners have one size, so an uneven scale is reduced to its geometric mean: 4 ×
        // 1 counts as 2. A mirrored (negative) scale counts by its size.
        b.scale *= std::sqrt(k.x * k.y);
    }
    if (auto* g = o.getComponent<ui::CanvasGroup>(); g && g->enabled()) b.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    // Leaves out the whole subtree, as alpha can only shrink on the way down.
    if (b.alpha <= 0.001f) return;
    // The shift is added to the one inherited, so scroll views inside each other add up. It is
    // found only if the view was visited before its content.
    for (const auto& [content, offset] : scrolledContent_)
        if (content == &o) b.offset += offset;

    const ui::Rect rect = shifted(ui::screenRect(o, screen_), b.offset);
    drawWidgets(o, b, rect);

    // Comes after the object's own widgets: the view's background is not clipped by the view, only
    // its children are.
    if (auto* view = o.getComponent<ui::ScrollView>(); view && view->enabled()) {
        const ScissorBox box = scissorOf(rect);
        // An inner view can only narrow the clip of the views around it.
        b.clip = b.clipped ? intersect(b.clip, box) : box;
        b.clipped = true;
        if (const engine::GameObject* content = view->content.get()) {
            // The stated size is in the branch's units. When both sides are 0 or less, the size of
            // the content's laid-out rect is taken instead.
            glm::vec2 size = view->contentSize * b.scale;
            if (size.x <= 0.0f && size.y <= 0.0f && content->getComponent<ui::RectTransform>()) {
                const ui::Rect laid = ui::screenRect(*content, screen_);
                size = {laid.w, laid.h};
            }
            // Must be recorded before the children are visited, as visit() looks for it when it
            // reaches the content. draw() empties the list each frame.
            scrolledContent_.emplace_back(content, scrollOffset(*view, {rect.w, rect.h}, size));
        }
    }
    const auto& children = o.children();
    // Children come after their parent and in order, so later ones cover earlier ones.
    for (std::size_t i = 0; i < children.size(); ++i) visit(*children[i], b);
}

// The calls go from back to front, so that an object's text lies on top of its picture and
// controls.
void UiPass::drawWidgets(engine::GameObject& o, const Branch& b, const ui::Rect& r) {
    // Set again for each object, since the one visited before may have been in a branch with
    // another clip.
    applyClip(b);
    const auto* button = o.getComponent<ui::Button>();
    const auto* image = o.getComponent<ui::Image>();
    if (image && image->enabled()) drawImage(*image, button, b, r);
    if (auto* raw = o.getComponent<ui::RawImage>(); raw && raw->enabled()) drawRawImage(*raw, b, r);
    // Only without an enabled image, because drawImage() already shows the button's state in the
    // tint.
    if (button && !(image && image->enabled())) drawButtonHighlight(*button, b, r);
    if (auto* slider = o.getComponent<ui::Slider>(); slider && slider->enabled()) drawSlider(*slider, b, r);
    if (auto* toggle = o.getComponent<ui::Toggle>(); toggle && toggle->enabled()) drawToggle(*toggle, b, r);
    if (auto* field = o.getComponent<ui::InputField>(); field && field->enabled()) drawInputField(*field, o, b, r);
    if (auto* text = o.getComponent<ui::Text>(); text && text->enabled()) drawText(*text, b, r);
}

void UiPass::drawImage(const ui::Image& image, const ui::Button* button, const Branch& b, const ui::Rect& rect) {
    glm::vec4 color = button ? buttonTint(image.color, *button) : image.color;
    color.a *= b.alpha;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || color.a <= 0.0f) return;
    ui::Rect shape = rect;
    const auto& sprite = image.sprite;
    if (image.preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && rect.h > 0.0f) {
        // Fit the picture inside the rect, centred.
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        // Takes the full width unless the height runs out first. A 200 × 100 picture (aspect 2) in
        // a 100 × 100 rect becomes 100 × 50 with 25 pixels free above and below.
        const float w = std::min(rect.w, rect.h * aspect), h = w / aspect;
        shape = {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
    }
    UiQuad q;
    q.shape = shape;
    // Only the filled part is drawn, while `shape` keeps the full length for the rounding. A shape
    // 200 wide filled to 0.25 from the right starts 150 in and is 50 wide.
    q.rect = {shape.x + (image.fillFromRight ? shape.w * (1.0f - fill) : 0.0f), shape.y, shape.w * fill, shape.h};
    q.uv = {image.fillFromRight ? 1.0f - fill : 0.0f, 0.0f, fill, 1.0f};
    q.color = color;
    q.texture = textures_->get(sprite);
    // Swaps the cache's white texture for the white spot on the glyph page, so that plain boxes
    // and text can share a draw call.
    if (!sprite) plain(q);
    q.cornerRadius = image.cornerRadius * b.scale;
    batch_.add(q);
}

void UiPass::drawRawImage(const ui::RawImage& image, const Branch& b, const ui::Rect& rect) {
    UiQuad q;
    q.rect = rect;
    // uvRect holds a corner and a size, while the quad wants two opposite corners.
    q.uv = {image.uvRect.x, image.uvRect.y, image.uvRect.x + image.uvRect.z, image.uvRect.y + image.uvRect.w};
    q.color = withAlpha(image.color, b.alpha);
    q.texture = textures_->get(image.texture);
    batch_.add(q);
}

void UiPass::drawText(const ui::Text& text, const Branch& b, const ui::Rect& rect) {
    // Label text is the only text here that wraps to its rect and may have an outline; the other
    // callers of string() turn both off.
    string(text.text, rect, text.fontSize * b.scale, withAlpha(text.color, b.alpha), text.alignment, text.bold, text.outline,
           true, text.font ? text.font->file : std::string());
}

// A button with no picture of its own still answers the pointer.
void UiPass::drawButtonHighlight(const ui::Button& button, const Branch& b, const ui::Rect& rect) {
    if (!button.isInteractable()) return;
    if (button.pressed)
        box(rect, {0.0f, 0.0f, 0.0f, 0.22f * b.alpha}, 8.0f * b.scale);
    else if (button.hovered)
        box(rect, {1.0f, 1.0f, 1.0f, 0.12f * b.alpha}, 8.0f * b.scale);
}

// The check box sits in a square at the left of the toggle's rect; the label
// (a child Text) takes the rest.
void UiPass::drawToggle(const ui::Toggle& toggle, const Branch& b, const ui::Rect& rect) {
    const float alpha = b.alpha * (toggle.isInteractable() ? 1.0f : kDisabledAlpha);
    // The shorter side sets the square: a 200 × 40 toggle has a cell of 40, a box of 32 and 4
    // pixels around it on the left, top and bottom. Rounding to whole pixels keeps its edges even.
    const float cell = std::min(rect.w, rect.h);
    const float size = std::round(cell * 0.8f);
    const ui::Rect frame{std::round(rect.x + (cell - size) * 0.5f), std::round(rect.y + (rect.h - size) * 0.5f), size, size};
    box(frame, withAlpha(kBoxColor, alpha), size * 0.22f);
    if (!toggle.isOn()) return;
    const float inset = std::round(size * 0.12f);
    const ui::Rect inner{frame.x + inset, frame.y + inset, size - 2 * inset, size - 2 * inset};
    box(inner, withAlpha(kAccentColor, alpha), inner.w * 0.2f);
    // The mark is a piece of text, so it comes from the glyph atlas like any other and is centred
    // in the inner box.
    string("\xE2\x9C\x94", inner, inner.h * 0.8f, withAlpha(glm::vec4(1.0f), alpha), ui::TextAlign::MiddleCenter, true,
           false, false);
}

void UiPass::drawSlider(const ui::Slider& slider, const Branch& b, const ui::Rect& rect) {
    const bool usable = slider.interactable && ui::groupsAllowInteraction(slider.gameObject());
    const float alpha = b.alpha * (usable ? 1.0f : kDisabledAlpha);
    const float knob = std::min(rect.h * 0.9f, rect.w);
    const float track = std::max(4.0f, rect.h * 0.28f);
    // Shortened by half a knob at each end, so the knob stays inside the rect at both extremes. A
    // 200 × 20 slider has a knob of 18 and a bar 182 long starting 9 in; at half way the knob's
    // centre is at 9 + 91 = 100.
    const ui::Rect bar{rect.x + knob * 0.5f, rect.y + (rect.h - track) * 0.5f, std::max(0.0f, rect.w - knob), track};
    box(bar, withAlpha(kTrackColor, alpha), track * 0.5f);
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    UiQuad fill;
    // The fill keeps the whole bar as its shape, so its left end follows the bar's rounding. At 0
    // it has no width and the batch drops it.
    fill.shape = bar;
    fill.rect = {bar.x, bar.y, bar.w * t, bar.h};
    fill.color = withAlpha(kAccentColor, alpha);
    plain(fill);
    fill.cornerRadius = track * 0.5f;
    batch_.add(fill);
    const float cx = bar.x + bar.w * t, cy = rect.y + rect.h * 0.5f;
    // A radius of half the side makes a disc. The darker one is a little larger than the white one
    // on top and shows as a rim.
    box({cx - knob * 0.5f, cy - knob * 0.5f, knob, knob}, withAlpha(glm::vec4(0, 0, 0, 0.35f), alpha), knob * 0.5f);
    const float inner = knob * 0.84f;
    box({cx - inner * 0.5f, cy - inner * 0.5f, inner, inner}, withAlpha(glm::vec4(1.0f), alpha), inner * 0.5f);
}

// An input field shows its text (or a dimmed placeholder) on the box its own
// Image draws, or on a plain box when it has none; the caret blinks while it
// has focus, on unscaled time so it still blinks in a paused game.
void UiPass::drawInputField(const ui::InputField& field, const engine::GameObject& o, const Branch& b, const ui::Rect& rect) {
    const float alpha = b.alpha * (field.isInteractable() ? 1.0f : kDisabledAlpha);
    const auto* image = o.getComponent<ui::Image>();
    const glm::vec4 background = image && image->enabled() ? image->color : kBoxColor;
    if (!(image && image->enabled())) box(rect, withAlpha(kBoxColor, alpha), std::min(10.0f * b.scale, rect.h * 0.5f));
    // The ink is picked against the background: dark on a light one, white on a dark one. A nearly
    // transparent background says little about what lies behind it, and gets dark ink.
    const glm::vec4 ink = luminance(background) > 0.55f || background.a < 0.2f ? kDarkText : glm::vec4(1.0f);
    const float pad = std::round(std::min(rect.h * 0.3f, 14.0f * b.scale));
    const ui::Rect inner{rect.x + pad, rect.y, std::max(0.0f, rect.w - 2 * pad), rect.h};
    const float pixels = rect.h * 0.46f;

    Branch clipped = b;
    const ScissorBox fieldClip = scissorOf(rect);
    // Keeps a long text inside the field without reaching past a scroll view's clip.
    clipped.clip = b.clipped ? intersect(b.clip, fieldClip) : fieldClip;
    clipped.clipped = true;
    applyClip(clipped);

    const bool showPlaceholder = field.text.empty();
    const std::string& shown = showPlaceholder ? field.placeholder : field.text;
    // A long text shows its end, where the typing happens.
    int w = 0, h = 0;
    // Measured at the rounded size styleOf() will choose, so the answer fits the text as drawn. A
    // placeholder is not measured and keeps to the left, showing its start.
    const bool overflows = !showPlaceholder && glyphs_->measure(shown, static_cast<int>(std::lround(pixels)), false, &w, &h) &&
                           static_cast<float>(w) > inner.w;
    const ui::Rect drawn = string(shown, inner, pixels, withAlpha(ink, alpha * (showPlaceholder ? 0.45f : 1.0f)),
                                  overflows ? ui::TextAlign::MiddleRight : ui::TextAlign::MiddleLeft, false, false, false);
    // A cycle lasts 1.06 seconds: at 0.3 the caret shows, at 0.8 it does not.
    if (field.focused() && std::fmod(time_, 2.0 * kCaretBlink) < kCaretBlink) {
        // At the end of the typed text, or at the left edge when there is none or string() drew
        // nothing and returned an empty rect.
        const float x = showPlaceholder || drawn.w <= 0.0f ? inner.x : drawn.x + drawn.w;
        const float caretH = rect.h * 0.56f, caretW = std::max(2.0f, std::round(2.0f * b.scale));
        box({std::round(x), std::round(rect.y + (rect.h - caretH) * 0.5f), caretW, std::round(caretH)},
                  withAlpha(ink, alpha));
    }
    // Puts the branch's clip back, as drawWidgets() may still draw a Text on the same object.
    applyClip(b);
}

void UiPass::box(const ui::Rect& rect, glm::vec4 color, float radius) {
    UiQuad q;
    q.rect = rect;
    q.color = color;
    plain(q);
    q.cornerRadius = radius;
    batch_.add(q);
}

// Points a quad at the white spot on the atlas's first page, so its colour comes out unchanged. It
// overwrites texture and uv, so anything set there before is lost.
void UiPass::plain(UiQuad& q) const {
    q.texture = textures_->get(glyphs_->pages().front());
    // Page rows run from the top; the batch's v grows upwards.
    const glm::vec4 white = glyphs_->whiteUv();
    q.uv = {white.x, 1.0f - white.y, white.z, 1.0f - white.w};
}

void UiPass::glyphs(const std::vector<GlyphQuad>& quads, glm::vec2 topLeft, glm::vec4 color) {
    const auto& pages = glyphs_->pages();
    for (const GlyphQuad& g : quads) {
        UiQuad q;
        // Glyph positions run down from the text's top left corner, the screen's upwards. With the
        // top at 100, a glyph 4 down and 12 high has its bottom edge at 100 - 4 - 12 = 84.
        q.rect = {topLeft.x + g.x, topLeft.y - g.y - g.h, g.w, g.h};
        // Page rows run from the top; the batch's v grows upwards.
        q.uv = {g.uv.x, 1.0f - g.uv.w, g.uv.z, 1.0f - g.uv.y};
        q.color = color;
        // Asked for after the layout is done, so a page that has just gained glyphs has a new
        // version and is sent again. Neighbouring glyphs on one page share a draw call.
        q.texture = textures_->get(pages[static_cast<std::size_t>(g.page)]);
        batch_.add(q);
    }
}

// Shared by string() and prepareBranch(), so that both ask the atlas for the same style. Of the
// rect only the width matters. False means the text is too small to draw, below 2 pixels once
// rounded.
bool UiPass::styleOf(const ui::Rect& rect, float pixelSize, ui::TextAlign align, bool bold, bool outline, bool wrap,
                     const std::string& fontFile, TextStyle* style, int* ring) {
    const int pixels = static_cast<int>(std::lround(pixelSize));
    if (pixels < 2) return false;
    style->pixelSize = pixels;
    style->bold = bold;
    style->fontFile = fontFile;
    // Glyphs come in whole pixel sizes: a box scaled a little below its size
    // (a dialog popping in) can round its text back up to the full size. The
    // line width grows by the same rounding, so the text breaks where it does
    // at rest instead of jumping onto two lines for a few frames.
    const float rounding = pixelSize > 0.0f ? static_cast<float>(pixels) / pixelSize : 1.0f;
    // Text of 19.6 pixels is set at 20, so a rect 100 wide wraps at 102. 0 is passed when the text
    // is not to wrap.
    style->wrapWidth = wrap ? static_cast<int>(std::floor(rect.w * rounding)) : 0;
    style->align = horizontal(align);
    *ring = outline ? std::max(1, pixels / 14) : 0;
    return true;
}

// Returns false when time ran out before the whole tree was seen. The next call starts at the root
// again and appends to `pictures` without emptying it, so the caller has to expect repeats.
// Nothing is drawn, and the atlas comes as an argument because draw() may not have run yet.
bool UiPass::prepare(engine::GameObject& root, glm::ivec2 screen, GlyphAtlas& glyphs,
                     std::vector<std::shared_ptr<Texture>>& pictures, double deadline) {
    screen_ = glm::vec2(screen);
    return prepareBranch(root, 1.0f, glyphs, pictures, deadline);
}

bool UiPass::prepareBranch(engine::GameObject& o, float scale, GlyphAtlas& glyphs,
                           std::vector<std::shared_ptr<Texture>>& pictures, double deadline) {
    // Inactive objects and switched-off widgets are included, unlike in visit(), so a screen can
    // be prepared while it is still hidden.
    if (o.isDestroyed()) return true;
    // The scale the drawing will find, as visit() works it out.
    if (auto* c = o.getComponent<ui::Canvas>()) {
        scale = ui::canvasScale(*c, screen_);
    } else {
        const glm::vec2 k = glm::abs(ui::localScaleOf(o));
        scale *= std::sqrt(k.x * k.y);
    }
    if (auto* image = o.getComponent<ui::Image>(); image && image->sprite) pictures.push_back(image->sprite);
    if (auto* raw = o.getComponent<ui::RawImage>(); raw && raw->texture) pictures.push_back(raw->texture);
    if (auto* text = o.getComponent<ui::Text>(); text && !text->text.empty()) {
        // Scroll shifts are left out, as they move a text without changing its width and so its
        // line breaks.
        const ui::Rect rect = ui::screenRect(o, screen_);
        TextStyle style;
        int ring = 0;
        if (styleOf(rect, text->fontSize * scale, text->alignment, text->bold, text->outline, true,
                    text->font ? text->font->file : std::string(), &style, &ring))
            glyphs.layout(text->text, style, ring, &layout_);
    }
    // The deadline is in milliseconds on the steady clock, counted from that clock's epoch, so the
    // caller must work it out the same way. It is checked after the object's own work: at least
    // the root is handled, and one long text can run past it.
    const double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now >= deadline) return false;
    const auto& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!prepareBranch(*children[i], scale, glyphs, pictures, deadline)) return false;
    return true;
}

// Returns the rect the text block covers, in whole pixels, or an empty one when nothing was drawn;
// drawInputField() places its caret by it.
ui::Rect UiPass::string(const std::string& text, const ui::Rect& rect, float pixelSize, glm::vec4 color, ui::TextAlign align,
                        bool bold, bool outline, bool wrap, const std::string& fontFile) {
    if (text.empty() || color.a <= 0.0f) return {};
    TextStyle style;
    int ring = 0;
    if (!styleOf(rect, pixelSize, align, bold, outline, wrap, fontFile, &style, &ring)) return {};
    if (!glyphs_->layout(text, style, ring, &layout_)) return {};
    const float w = static_cast<float>(layout_.width), h = static_cast<float>(layout_.height);
    float x = rect.x;
    // Places the block as a whole in the rect; the same alignment went into the layout through the
    // style.
    if (style.align == TextHAlign::Center) x = rect.x + (rect.w - w) * 0.5f;
    if (style.align == TextHAlign::Right) x = rect.x + rect.w - w;
    const int v = vertical(align);
    // This is the block's bottom edge. For a rect at y = 10, 50 high, and a text 20 high it is 40
    // for top, 25 for middle and 10 for bottom; a text higher than its rect sticks out.
    float y = v == 2 ? rect.y + rect.h - h : v == 1 ? rect.y + (rect.h - h) * 0.5f : rect.y;
    // Whole pixels keep the glyphs as sharp as FreeType drew them.
    x = std::round(x);
    y = std::round(y);
    const glm::vec2 topLeft{x, y + h};
    // The outline goes first so that the letters cover its inner part. Its alpha is multiplied by
    // the text's, so both fade together.
    if (!layout_.ring.empty())
        glyphs(layout_.ring, topLeft, {kOutlineColor.r, kOutlineColor.g, kOutlineColor.b, kOutlineColor.a * color.a});
    glyphs(layout_.fill, topLeft, color);
    return {x, y, w, h};
}

// Passing none lifts a clip left by an earlier branch.
void UiPass::applyClip(const Branch& b) { batch_.setScissor(b.clipped ? &b.clip : nullptr); }

}  // namespace render
