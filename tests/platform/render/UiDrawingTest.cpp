#include <algorithm>

#include <gtest/gtest.h>

#include "OffscreenFixture.h"

namespace render::test {
namespace {

constexpr glm::vec3 kMagenta{1.0f, 0.0f, 1.0f};

class UiDrawing : public OffscreenTest {
protected:
    // A 400x200 raw image in the middle of the screen showing a sharp picture
    // of its own, without mip levels, for a test to paint.
    struct RawPicture {
        engine::GameObject& screen;
        std::shared_ptr<render::Texture> picture;
    };
    RawPicture rawPicture() {
        auto& screen = rect(canvas(), "Screen", {0.5f, 0.5f}, {0, 0}, {400, 200});
        auto picture = std::make_shared<render::Texture>();
        picture->smooth = false;
        picture->mipmaps = false;
        screen.addComponent<ui::RawImage>().texture = picture;
        return {screen, picture};
    }
};

// Whatever hides a branch hides its text: the frame has none of its colour.
TEST_F(UiDrawing, HiddenBranchesDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject& canvas, engine::GameObject& holder, ui::Text& text)> hide;
        bool drawn;
    };
    const Case cases[] = {
        {"shown", [](auto&, auto&, auto&) {}, true},
        {"inactive parent", [](auto&, auto& holder, auto&) { holder.setActive(false); }, false},
        {"disabled text", [](auto&, auto&, auto& text) { text.setEnabled(false); }, false},
        {"faded group", [](auto&, auto& holder, auto&) { holder.template addComponent<ui::CanvasGroup>().alpha = 0.0f; }, false},
        {"disabled canvas", [](auto& canvas, auto&, auto&) { canvas.template getComponent<ui::Canvas>()->setEnabled(false); }, false},
        {"inactive canvas", [](auto& canvas, auto&, auto&) { canvas.setActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshEngine();
        auto& root = canvas();
        auto& holder = rect(root, "Holder", {0.5f, 0.5f}, {0, 0}, {800, 300});
        auto& label = rect(holder, "Label", {0.5f, 0.5f}, {0, 0}, {800, 300});
        auto& text = label.addComponent<ui::Text>();
        text.text = "HIDDEN";
        text.fontSize = 120.0f;
        text.bold = true;
        text.color = {kMagenta, 1.0f};
        c.hide(root, holder, text);
        frame();
        const int magenta = count([](Pixel p) { return near(p, kMagenta, 8); });
        EXPECT_EQ(magenta > 2000, c.drawn) << magenta << " magenta pixels";
    }
}

TEST_F(UiDrawing, ImagesFillFromTheLeftAndRoundTheirCorners) {
    auto& root = canvas();
    auto& bar = rect(root, "Bar", {0.0f, 0.5f}, {640, 0}, {1000, 100});
    auto& image = bar.addComponent<ui::Image>();
    image.color = {0.0f, 1.0f, 0.0f, 1.0f};
    const ui::Rect r = ui::screenRect(bar, glm::vec2(size()));
    for (float fill : {0.0f, 0.25f, 0.6f, 1.0f}) {
        image.fillAmount = fill;
        frame();
        int filled = 0;
        for (int x = 0; x < size().x; ++x) filled += near(at(x, static_cast<int>(r.center().y)), {0, 1, 0});
        EXPECT_NEAR(filled, fill * r.w, 2.0f) << fill;
    }
    image.cornerRadius = 40.0f;
    frame();
    EXPECT_FALSE(near(at(static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2), {0, 1, 0}));
    EXPECT_TRUE(near(at(static_cast<int>(r.x) + 40, static_cast<int>(r.y) + 2), {0, 1, 0}));
    EXPECT_TRUE(near(at(static_cast<int>(r.x) + 2, static_cast<int>(r.center().y)), {0, 1, 0}));
}

// A gauge filled part way ends as round as the full gauge at both ends, at
// any fill, and never shows outside the full gauge's rounded box.
TEST_F(UiDrawing, PartlyFilledRoundedImagesRoundTheirFilledEnd) {
    auto& root = canvas();
    auto& bar = rect(root, "Bar", {0.5f, 0.5f}, {0, 0}, {800, 60});
    auto& image = bar.addComponent<ui::Image>();
    image.color = {0.0f, 1.0f, 0.0f, 1.0f};
    image.cornerRadius = 30.0f;
    const ui::Rect r = ui::screenRect(bar, glm::vec2(size()));
    const float radius = 30.0f * r.h / 60.0f;
    for (bool fromRight : {false, true}) {
        image.fillFromRight = fromRight;
        for (float fill : {0.5f, 0.8f, 0.05f}) {
            SCOPED_TRACE(testing::Message() << "fill " << fill << (fromRight ? " from the right" : " from the left"));
            image.fillAmount = fill;
            frame();
            const float w = r.w * fill;
            // The filled end's corner, just inside its bounding box.
            const float endX = fromRight ? r.x + r.w - w + 2.0f : r.x + w - 3.0f;
            EXPECT_FALSE(near(at(glm::vec2(endX, r.y + 2.0f)), {0, 1, 0}));
            EXPECT_FALSE(near(at(glm::vec2(endX, r.y + r.h - 3.0f)), {0, 1, 0}));
            // The end's middle and the body stay filled.
            EXPECT_TRUE(near(at(glm::vec2(endX, r.center().y)), {0, 1, 0}));
            if (w > 2.0f * radius + 4.0f) {
                const float bodyX = fromRight ? r.x + r.w - w * 0.5f : r.x + w * 0.5f;
                EXPECT_TRUE(near(at(glm::vec2(bodyX, r.y + 2.0f)), {0, 1, 0}));
            }
            // The starting end keeps the full gauge's corner.
            const float startX = fromRight ? r.x + r.w - 3.0f : r.x + 2.0f;
            EXPECT_FALSE(near(at(glm::vec2(startX, r.y + 2.0f)), {0, 1, 0}));
        }
    }
}

// Text, boxes and plain images go through one texture, so a screen of them
// is a single draw call however many texts it has, and a counter that
// changes every frame adds no textures.
TEST_F(UiDrawing, TextAndBoxesBatchIntoOneDrawCallAndACounterAddsNoTextures) {
    auto& root = canvas();
    for (int i = 0; i < 12; ++i) {
        auto& button = rect(root, "Button", {0.5f, 0.5f}, {-300.0f + 200.0f * (i % 4), -150.0f + 100.0f * (i / 4)}, {180, 80});
        auto& image = button.addComponent<ui::Image>();
        image.color = {0.2f, 0.3f, 0.8f, 1.0f};
        image.cornerRadius = 12.0f;
        auto& label = button.addComponent<ui::Text>();
        label.text = "Mode " + std::to_string(i);
        label.outline = i % 2 == 0;
    }
    auto& counterBox = rect(root, "Counter", {0.5f, 1.0f}, {0, -60}, {400, 80});
    auto& counter = counterBox.addComponent<ui::Text>();
    counter.fontSize = 48.0f;
    counter.outline = true;
    counter.color = {1.0f, 1.0f, 0.0f, 1.0f};
    counter.text = "0123456789";
    frame();
    EXPECT_EQ(renderer_->stats().uiDraws, 1);
    const auto textures = renderer_->stats().cachedTextures, glyphs = renderer_->stats().cachedGlyphs;
    for (int n = 0; n < 40; ++n) {
        counter.text = std::to_string(98765 - n * 13);
        frame();
    }
    EXPECT_EQ(renderer_->stats().uiDraws, 1);
    EXPECT_EQ(renderer_->stats().cachedTextures, textures);
    EXPECT_EQ(renderer_->stats().cachedGlyphs, glyphs);
    EXPECT_GT(count([](Pixel p) { return near(p, {1, 1, 0}, 10); }), 300);
}

// The scroll view's content is three bands stacked top to bottom; the view
// shows one at a time and nothing of the others outside it.
TEST_F(UiDrawing, ScrollViewsClipAndShiftTheirContent) {
    auto& root = canvas();
    auto& view = rect(root, "View", {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& scroll = view.addComponent<ui::ScrollView>();
    auto& content = world().create("Content", &view);
    auto& layout = content.addComponent<ui::RectTransform>();
    layout.anchorMin = layout.anchorMax = {0.0f, 1.0f};
    layout.pivot = {0.0f, 1.0f};
    layout.sizeDelta = {200, 600};
    scroll.content = content.ref();
    scroll.contentSize = {200, 600};
    const glm::vec3 bands[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        auto& band = rect(content, "Band", {0.5f, 1.0f}, {0, -100.0f - 200.0f * static_cast<float>(i)}, {200, 200});
        band.addComponent<ui::Image>().color = {bands[i], 1.0f};
    }
    const glm::vec2 centre = ui::screenRect(view, glm::vec2(size())).center();
    for (int i = 0; i < 3; ++i) {
        scroll.setVerticalNormalizedPosition(1.0f - 0.5f * static_cast<float>(i));
        frame();
        EXPECT_TRUE(near(at(centre), bands[i])) << "band " << i;
        EXPECT_TRUE(near(at(centre + glm::vec2(0, 99)), bands[i])) << "band " << i;
        // Just outside the view: the other bands are cut away.
        EXPECT_TRUE(near(at(centre + glm::vec2(0, 102)), {0.05f, 0.05f, 0.07f})) << "band " << i;
        EXPECT_TRUE(near(at(centre - glm::vec2(0, 102)), {0.05f, 0.05f, 0.07f})) << "band " << i;
    }
}

TEST_F(UiDrawing, ButtonsTintTheirImageByState) {
    auto& root = canvas();
    auto& o = rect(root, "Button", {0.5f, 0.5f}, {0, 0}, {300, 100});
    o.addComponent<ui::Image>().color = {0.2f, 0.4f, 0.9f, 1.0f};
    auto& button = o.addComponent<ui::Button>();
    const glm::vec2 centre = ui::screenRect(o, glm::vec2(size())).center();
    auto look = [&](bool hovered, bool pressed, bool interactable) {
        button.hovered = hovered;
        button.pressed = pressed;
        button.interactable = interactable;
        frame();
        return at(centre);
    };
    const Pixel normal = look(false, false, true), hovered = look(true, false, true), pressed = look(true, true, true),
                disabled = look(false, false, false);
    EXPECT_TRUE(near(normal, {0.2f, 0.4f, 0.9f}));
    EXPECT_GT(hovered.r + hovered.g + hovered.b, normal.r + normal.g + normal.b + 30);
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b - 30);
    EXPECT_LT(disabled.b - disabled.r, (normal.b - normal.r) / 2) << "greyed";
}

TEST_F(UiDrawing, CanvasesStackBySortingOrderAndGroupsFadeTheirBranch) {
    auto& top = canvas(5);  // made first, drawn last
    rect(top, "Red", {0.5f, 0.5f}, {0, 0}, {200, 200}).addComponent<ui::Image>().color = {1, 0, 0, 1};
    auto& bottom = canvas(0);
    rect(bottom, "Blue", {0.5f, 0.5f}, {150, 0}, {400, 200}).addComponent<ui::Image>().color = {0, 0, 1, 1};
    auto& faded = rect(bottom, "Faded", {0.0f, 0.0f}, {100, 100}, {100, 100});
    faded.addComponent<ui::CanvasGroup>().alpha = 0.5f;
    auto& inner = rect(faded, "Inner", {0.5f, 0.5f}, {0, 0}, {100, 100});
    inner.addComponent<ui::CanvasGroup>().alpha = 0.5f;  // groups multiply
    inner.addComponent<ui::Image>().color = {1, 1, 1, 1};
    frame();
    const glm::vec2 centre = glm::vec2(size()) * 0.5f;
    EXPECT_TRUE(near(at(centre), {1, 0, 0}));
    EXPECT_TRUE(near(at(centre + glm::vec2(250, 0)), {0, 0, 1}));
    const float quarter = 0.25f + 0.75f * 0.05f;  // a quarter of white over the cleared screen
    EXPECT_TRUE(near(at(100, 100), {quarter, quarter, 0.25f + 0.75f * 0.07f}));
}

// Ink of a short word sits where its alignment puts it inside a large rect.
TEST_F(UiDrawing, TextSitsWhereItsAlignmentSays) {
    using A = ui::TextAlign;
    struct Case {
        A align;
        int column, row;  // 0, 1, 2: left/bottom, centre, right/top
    };
    const Case cases[] = {{A::UpperLeft, 0, 2},   {A::UpperCenter, 1, 2}, {A::UpperRight, 2, 2},
                          {A::MiddleLeft, 0, 1},  {A::MiddleCenter, 1, 1}, {A::MiddleRight, 2, 1},
                          {A::LowerLeft, 0, 0},   {A::LowerCenter, 1, 0}, {A::LowerRight, 2, 0}};
    auto& root = canvas();
    auto& o = rect(root, "Label", {0.5f, 0.5f}, {0, 0}, {900, 500});
    auto& text = o.addComponent<ui::Text>();
    text.text = "Hi";
    text.fontSize = 60.0f;
    const ui::Rect r = ui::screenRect(o, glm::vec2(size()));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        text.alignment = c.align;
        frame();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int row = 0; row < shot_.height; ++row)
            for (int x = 0; x < shot_.width; ++x)
                if (shot_.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(shot_.width) + static_cast<std::size_t>(x)) * 4] > 128) {
                    const glm::vec2 p(x, shot_.height - 1 - row);
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
        ASSERT_LT(lo.x, hi.x) << "no text drawn";
        const float slack = 24.0f;  // glyph side bearings, ascent and descent
        const float xs[] = {lo.x - r.x, (lo.x + hi.x) * 0.5f - r.center().x, r.x + r.w - hi.x};
        const float ys[] = {lo.y - r.y, (lo.y + hi.y) * 0.5f - r.center().y, r.y + r.h - hi.y};
        EXPECT_LT(std::abs(xs[c.column]), slack);
        EXPECT_LT(std::abs(ys[c.row]), slack);
        EXPECT_TRUE(lo.x >= r.x && hi.x <= r.x + r.w && lo.y >= r.y && hi.y <= r.y + r.h) << "ink outside the rect";
    }
}

// A label that just fits its box stays on one line while its dialog is
// scaled a little below full size, as it is while popping in: the glyphs
// round to the full pixel size, and the line must not break for it.
TEST_F(UiDrawing, TextThatFitsStaysOnOneLineWhileItsBoxIsScaledSlightlyDown) {
    auto& root = canvas();
    auto& dialog = rect(root, "Dialog", {0.5f, 0.5f}, {0, 0}, {1000, 600});
    auto& o = rect(dialog, "Label", {0.5f, 0.5f}, {0, 0}, {1000, 200});
    auto& text = o.addComponent<ui::Text>();
    text.text = "WATCH VIDEO";
    text.fontSize = 40.0f;
    auto ink = [&] {
        frame();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int row = 0; row < shot_.height; ++row)
            for (int x = 0; x < shot_.width; ++x)
                if (shot_.rgba[(static_cast<std::size_t>(row) * static_cast<std::size_t>(shot_.width) + static_cast<std::size_t>(x)) * 4] > 128) {
                    lo = glm::min(lo, glm::vec2(x, row));
                    hi = glm::max(hi, glm::vec2(x, row));
                }
        return hi - lo;
    };
    const glm::vec2 line = ink();
    ASSERT_GT(line.x, 0.0f) << "no text drawn";
    // The narrowest box that keeps the label on one line at full size.
    float width = line.x;
    for (; width < line.x + 40.0f; width += 1.0f) {
        o.getComponent<ui::RectTransform>()->sizeDelta = {width, 200.0f};
        if (ink().y < line.y * 1.5f) break;
    }
    ASSERT_LT(width, line.x + 40.0f) << "the label never fit on one line";
    // Scales at which the 40 px glyphs still round to 40 px: the last frames
    // of a pop-in, where the break used to show.
    for (float scale : {0.995f, 0.99f}) {
        SCOPED_TRACE(scale);
        dialog.transform().localScale = glm::vec3(scale);
        EXPECT_LT(ink().y, line.y * 1.5f) << "the label broke onto two lines";
    }
}

TEST_F(UiDrawing, TogglesCheckWhenOnAndSlidersFillToTheirValue) {
    constexpr glm::vec3 kAccent{0.95f, 0.55f, 0.12f};
    auto& root = canvas();
    auto& toggleObject = rect(root, "Toggle", {0.5f, 0.5f}, {0, 150}, {300, 60});
    auto& toggle = toggleObject.addComponent<ui::Toggle>();
    auto& sliderObject = rect(root, "Slider", {0.5f, 0.5f}, {0, -150}, {600, 40});
    auto& slider = sliderObject.addComponent<ui::Slider>();
    const ui::Rect t = ui::screenRect(toggleObject, glm::vec2(size())), s = ui::screenRect(sliderObject, glm::vec2(size()));
    auto accentIn = [&](const ui::Rect& r, int row) {
        int n = 0;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += near(at(x, row), kAccent, 6);
        return n;
    };
    for (bool on : {false, true}) {
        toggle.setIsOnWithoutNotify(on);
        frame();
        // Below the check mark's middle, across the box at the toggle's left.
        EXPECT_EQ(accentIn(t, static_cast<int>(t.center().y) - 14) > 10, on);
    }
    int fills[2];
    for (int i = 0; i < 2; ++i) {
        slider.setValueWithoutNotify(i == 0 ? 0.25f : 0.75f);
        frame();
        fills[i] = accentIn(s, static_cast<int>(s.center().y));
    }
    // The knob hides the same stretch of both; the difference is half the track.
    EXPECT_NEAR(fills[1] - fills[0], 0.5f * (s.w - 0.9f * s.h), 4.0f);
    EXPECT_GT(fills[0], 60);
}

// The caret blinks on unscaled time, so it keeps blinking in a paused game.
TEST_F(UiDrawing, FocusedInputFieldsBlinkTheirCaretWhilePaused) {
    auto& root = canvas();
    auto& o = rect(root, "Name", {0.5f, 0.5f}, {0, 0}, {400, 60});
    auto& field = o.addComponent<ui::InputField>();
    engine_->step(1.0f / 60.0f);
    field.focus();
    ASSERT_TRUE(field.focused());
    engine_->time().setTimeScale(0.0f);
    const ui::Rect r = ui::screenRect(o, glm::vec2(size()));
    auto caretPixels = [&] {  // dark ink inside the box, clear of its rounded corners
        int n = 0;
        for (int y = static_cast<int>(r.y) + 12; y < static_cast<int>(r.y + r.h) - 12; ++y)
            for (int x = static_cast<int>(r.x) + 12; x < static_cast<int>(r.x + r.w) - 12; ++x) n += at(x, y).r < 60;
        return n;
    };
    std::vector<bool> shown;
    for (int f = 0; f < 70; ++f) {  // a little over one blink
        frame();
        shown.push_back(caretPixels() > 0);
    }
    EXPECT_TRUE(shown.front());
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), false) != shown.end());
    EXPECT_TRUE(shown.back());
    field.endEdit();
    frame();
    EXPECT_EQ(caretPixels(), 0);
}

// A picture that changes its pixels every frame (a video) shows the new ones,
// whether they fit the texture already made or the picture changes size.
TEST_F(UiDrawing, ARawImageShowsItsPicturesNewPixels) {
    auto picture = rawPicture().picture;
    const auto paint = [&](int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        picture->width = w;
        picture->height = h;
        picture->rgba.clear();
        for (int i = 0; i < w * h; ++i) picture->rgba.insert(picture->rgba.end(), {r, g, b, 255});
        picture->touch();
    };
    const glm::ivec2 middle = size() / 2;
    struct Step {
        int w, h;
        glm::vec3 colour;
    };
    const Step steps[] = {{4, 2, {1, 0, 0}}, {4, 2, {0, 1, 0}}, {4, 2, {0, 0, 1}}, {8, 4, {1, 0, 1}}, {8, 4, {0, 1, 0}}};
    for (const Step& step : steps) {
        paint(step.w, step.h, static_cast<std::uint8_t>(step.colour.r * 255), static_cast<std::uint8_t>(step.colour.g * 255),
              static_cast<std::uint8_t>(step.colour.b * 255));
        frame();
        EXPECT_TRUE(near(at(middle.x, middle.y), step.colour)) << step.w << "x" << step.h;
    }
}

// A picture changed inside rectangles sends those rectangles alone to the GPU;
// any other change sends it whole. The screen shows the new pixels either way.
TEST_F(UiDrawing, APictureChangedInARectangleSendsOnlyThatRectangle) {
    const RawPicture raw = rawPicture();
    engine::GameObject& screen = raw.screen;
    const std::shared_ptr<render::Texture>& picture = raw.picture;
    picture->width = 8;
    picture->height = 4;
    for (int i = 0; i < 32; ++i) picture->rgba.insert(picture->rgba.end(), {255, 0, 0, 255});
    frame();
    EXPECT_GE(renderer_->stats().uploadedBytes, 8u * 4u * 4u);
    const ui::Rect r = ui::screenRect(screen, glm::vec2(size()));
    // The middle of texel (x, y), counted from the picture's top-left.
    const auto texel = [&](int x, int y) { return at(glm::vec2{r.x + (x + 0.5f) * r.w / 8.0f, r.y + r.h - (y + 0.5f) * r.h / 4.0f}); };
    const auto paint = [&](int x, int y, glm::vec3 c) {
        std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(y) * 8 + static_cast<std::size_t>(x)) * 4];
        p[0] = static_cast<std::uint8_t>(c.r * 255);
        p[1] = static_cast<std::uint8_t>(c.g * 255);
        p[2] = static_cast<std::uint8_t>(c.b * 255);
    };
    struct Step {
        const char* name;
        int x, y;  // the texel painted
        glm::vec3 colour;
        std::function<void()> touch;
        std::size_t bytes;  // sent in the frame after
    };
    const Step steps[] = {
        {"one texel", 2, 1, {0, 1, 0}, [&] { picture->touch(2, 1, 1, 1); }, 4},
        {"two apart", 6, 3, {0, 0, 1}, [&] { picture->touch(6, 3, 1, 1); picture->touch(4, 2, 1, 1); }, 2 * 4},
        {"two side by side", 5, 0, {1, 1, 0}, [&] { picture->touch(4, 0, 1, 1); picture->touch(5, 0, 1, 1); }, 2 * 4},
        {"whole", 0, 0, {1, 0, 1}, [&] { picture->touch(); }, 8 * 4 * 4},
        {"version bumped by hand", 7, 0, {0, 1, 1}, [&] { ++picture->version; }, 8 * 4 * 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        paint(step.x, step.y, step.colour);
        step.touch();
        frame();
        EXPECT_EQ(renderer_->stats().textureUploads, 1);
        EXPECT_EQ(renderer_->stats().uploadedBytes, step.bytes);
        EXPECT_TRUE(near(texel(step.x, step.y), step.colour));
    }
    // Every texel painted so far kept its colour, and the rest stayed red.
    EXPECT_TRUE(near(texel(2, 1), {0, 1, 0}));
    EXPECT_TRUE(near(texel(6, 3), {0, 0, 1}));
    EXPECT_TRUE(near(texel(3, 2), {1, 0, 0}));
    frame();
    EXPECT_EQ(renderer_->stats().textureUploads, 0);
}

// Text with glyphs not drawn before sends only their part of the glyph page,
// and shows in the same frame, next to the text drawn before it.
TEST_F(UiDrawing, NewGlyphsSendOnlyTheirPartOfThePage) {
    auto& root = canvas();
    auto& first = rect(root, "First", {0.5f, 0.5f}, {0, 150}, {1200, 200});
    auto& old = first.addComponent<ui::Text>();
    old.text = "ROUND";
    old.fontSize = 90.0f;
    old.color = {1.0f, 1.0f, 0.0f, 1.0f};
    frame();
    const int yellow = count([](Pixel p) { return near(p, {1, 1, 0}, 10); });
    ASSERT_GT(yellow, 1000);
    auto& second = rect(root, "Second", {0.5f, 0.5f}, {0, -150}, {1200, 200});
    auto& fresh = second.addComponent<ui::Text>();
    fresh.text = "KO! 7";  // glyphs of a size and letters not drawn yet
    fresh.fontSize = 91.0f;
    fresh.color = {0.0f, 1.0f, 1.0f, 1.0f};
    const std::size_t pagesBefore = renderer_->stats().glyphPages;
    frame();
    // A page started in this frame (or the pages started afresh) goes up whole once.
    const std::size_t page = static_cast<std::size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize * 4;
    const std::size_t pagesAfter = renderer_->stats().glyphPages;
    const std::size_t wholePages = pagesAfter == pagesBefore ? 0 : std::max<std::size_t>(1, pagesAfter - pagesBefore);
    EXPECT_GT(renderer_->stats().uploadedBytes, 0u);
    EXPECT_LT(renderer_->stats().uploadedBytes, page / 16 + wholePages * page);
    EXPECT_GT(count([](Pixel p) { return near(p, {0, 1, 1}, 10); }), 1000);
    EXPECT_NEAR(count([](Pixel p) { return near(p, {1, 1, 0}, 10); }), yellow, yellow / 50);
    frame();
    EXPECT_EQ(renderer_->stats().uploadedBytes, 0u);
}

}  // namespace
}  // namespace render::test
