/*
 * Draws one scene that mixes lit, unlit and transparent meshes with the UI widgets, saves it as a
 * PNG, and checks both the decoded file and the fixture's own copy of the frame. build() has to
 * run first, since it fills in the camera, the input field and the rectangles by which the checks
 * find their pixels. Coordinates count from the bottom left, and at 1280x720 one canvas unit is
 * one pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "OffscreenFixture.h"
#include "platform/render/CameraView.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace render::test {
namespace {

// Where the picture is left for people to look at: IRONRING_ARTIFACTS, else
// the build folder's screenshots beside the other pictures, never the folder
// the test happens to run in.
std::filesystem::path artifacts() {
    const char* dir = std::getenv("IRONRING_ARTIFACTS");
    // A variable that is set but empty counts as unset, so the path never becomes the current
    // folder by accident.
    const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir)
                                                  : std::filesystem::path(IRONRING_GAME_BINARY).parent_path() / "screenshots";
    // An existing folder is fine; a failure throws and so fails the test.
    std::filesystem::create_directories(out);
    return out;
}

class RenderedScene : public OffscreenTest {
protected:
    // Shared by build() and the pixel checks. Lighting touches neither colour, so near() can
    // compare them with its small default tolerance.
    static constexpr glm::vec3 kBlue{0.16f, 0.36f, 0.92f};
    static constexpr glm::vec3 kGreen{0.20f, 0.55f, 0.32f};

    // A small ring-side scene: a red box among the other shapes, a backdrop,
    // and a menu's worth of widgets on a canvas.
    void build() {
        auto& cam = camera({0.0f, 2.6f, -8.0f}, {12.0f, 0.0f, 0.0f});
        cam.clearColor = {0.05f, 0.06f, 0.09f, 1.0f};
        camera_ = &cam;
        // The floor's height is the underside of what stands on it: the box reaches 0 - 0.75, the
        // ball -0.05 - 0.7, the capsule 0.25 - 1 and the post 1.25 - 2, all -0.75.
        shape("Floor", Mesh::plane({80.0f, 40.0f}), {0.0f, -0.75f, 10.0f}, {0.55f, 0.55f, 0.6f, 1.0f});
        shape("Backdrop", Mesh::quad({70.0f, 16.0f}), {0.0f, 5.0f, 12.0f}, {kGreen, 1.0f}, true);
        auto& box = shape("Red Box", Mesh::box({1.5f, 1.5f, 1.5f}), {0.0f, 0.0f, 0.0f}, {0.9f, 0.08f, 0.06f, 1.0f});
        box.transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
        shape("Ball", Mesh::sphere(0.7f), {-2.6f, -0.05f, 0.5f}, {0.95f, 0.95f, 0.92f, 1.0f});
        shape("Capsule", Mesh::capsule(0.45f, 2.0f), {2.6f, 0.25f, 0.5f}, {1.0f, 0.78f, 0.2f, 1.0f});
        shape("Post", Mesh::cylinder(0.2f, 4.0f), {-4.6f, 1.25f, 3.0f}, {0.8f, 0.8f, 0.85f, 1.0f});
        auto& glass = shape("Glass", Mesh::box({1.0f, 1.0f, 0.1f}), {1.3f, 0.2f, -1.6f}, {0.4f, 0.8f, 1.0f, 0.45f});
        glass.material().transparent = true;

        auto& ui = canvas();
        auto& title = rect(ui, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {600.0f, 100.0f});
        auto& hello = title.addComponent<ui::Text>();
        hello.text = "Hello";
        hello.fontSize = 72.0f;
        hello.bold = true;
        hello.outline = true;
        titleRect_ = ui::screenRect(title, glm::vec2(size()));

        // Centred on (220, 100), so it covers x 60 to 380 and y 40 to 160.
        auto& badge = rect(ui, "Badge", {0.0f, 0.0f}, {220.0f, 100.0f}, {320.0f, 120.0f});
        auto& blue = badge.addComponent<ui::Image>();
        blue.color = {kBlue, 1.0f};
        blue.cornerRadius = 24.0f;
        badgeRect_ = ui::screenRect(badge, glm::vec2(size()));
        // Lowered by 30 so that its box spans y 50 to 90 and leaves the badge's centre, at y 100,
        // plain blue for the colour checks.
        auto& label = rect(badge, "Label", {0.5f, 0.5f}, {0.0f, -30.0f}, {300.0f, 40.0f});
        label.addComponent<ui::Text>().text = "IRON RING";
        label.getComponent<ui::Text>()->fontSize = 26.0f;

        // The widgets, in a panel on the right.
        auto& panel = rect(ui, "Panel", {1.0f, 0.5f}, {-200.0f, 0.0f}, {340.0f, 420.0f});
        auto& back = panel.addComponent<ui::Image>();
        back.color = {0.06f, 0.08f, 0.13f, 0.86f};
        back.cornerRadius = 18.0f;
        auto& gauge = rect(panel, "Gauge", {0.5f, 1.0f}, {0.0f, -40.0f}, {280.0f, 26.0f});
        auto& life = gauge.addComponent<ui::Image>();
        life.color = {0.95f, 0.8f, 0.2f, 1.0f};
        life.fillAmount = 0.7f;
        life.cornerRadius = 13.0f;
        rect(panel, "Volume", {0.5f, 1.0f}, {0.0f, -95.0f}, {280.0f, 36.0f}).addComponent<ui::Slider>().setValueWithoutNotify(0.6f);
        auto& sound = rect(panel, "Sound", {0.5f, 1.0f}, {0.0f, -150.0f}, {280.0f, 44.0f});
        sound.addComponent<ui::Toggle>().setIsOnWithoutNotify(true);
        // Runs from 170 - 110 = 60 to 170 + 110 = 280, which leaves the left 60 units for the
        // toggle's own picture and ends at its right edge.
        auto& soundLabel = rect(sound, "Label", {0.0f, 0.5f}, {170.0f, 0.0f}, {220.0f, 44.0f});
        auto& soundText = soundLabel.addComponent<ui::Text>();
        soundText.text = "Sound";
        soundText.fontSize = 24.0f;
        soundText.alignment = ui::TextAlign::MiddleLeft;
        auto& name = rect(panel, "Name", {0.5f, 1.0f}, {0.0f, -215.0f}, {280.0f, 52.0f});
        auto& nameBox = name.addComponent<ui::Image>();
        nameBox.color = {0.96f, 0.96f, 0.98f, 1.0f};
        nameBox.cornerRadius = 10.0f;
        auto& field = name.addComponent<ui::InputField>();
        field.text = "Kenji";
        nameField_ = &field;
        rect(panel, "Empty", {0.5f, 1.0f}, {0.0f, -280.0f}, {280.0f, 52.0f}).addComponent<ui::InputField>().placeholder =
            "Enter your name";
        auto& go = rect(panel, "Fight", {0.5f, 0.0f}, {0.0f, 55.0f}, {280.0f, 64.0f});
        auto& goBack = go.addComponent<ui::Image>();
        goBack.color = {0.95f, 0.55f, 0.12f, 1.0f};
        goBack.cornerRadius = 16.0f;
        // Set by hand, as no pointer moves in this test.
        go.addComponent<ui::Button>().hovered = true;
        auto& goLabel = rect(go, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 64.0f});
        auto& goText = goLabel.addComponent<ui::Text>();
        goText.text = "FIGHT!";
        goText.bold = true;
        goText.outline = true;
    }

    // Borrowed from the engine's world: null until build() runs, and dangling once freshEngine()
    // replaces the engine.
    Camera* camera_ = nullptr;
    ui::InputField* nameField_ = nullptr;
    ui::Rect titleRect_, badgeRect_;
};

TEST_F(RenderedScene, SavesAPictureOfTheSceneAndItsUi) {
    build();
    engine_->step(1.0f / 60.0f);
    nameField_->focus();
    frame();
    const auto png = artifacts() / "render_scene.png";
    // Saved straight after frame(), so the file and shot_ hold the same picture and can be checked
    // against the same rectangles.
    ASSERT_TRUE(saveScreenshot(png.string())) << png;

    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four bytes per pixel whatever the file stores, which the indexing below
    // relies on; channels receives the file's own count.
    stbi_uc* data = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; ++i)
        colours.insert(static_cast<std::uint32_t>(data[i * 4] << 16 | data[i * 4 + 1] << 8 | data[i * 4 + 2]));
    // The file holds the frame: row order and alpha as on screen.
    const auto blueAt = static_cast<std::size_t>(((h - 1 - static_cast<int>(badgeRect_.center().y)) * w +
                                                  static_cast<int>(badgeRect_.center().x)) * 4);
    // File rows count from the top, so the badge's centre at y 100 is read from row 720 - 1 - 100
    // = 619. The pixel is copied out before the buffer is freed.
    const Pixel fileBlue{data[blueAt], data[blueAt + 1], data[blueAt + 2], data[blueAt + 3]};
    stbi_image_free(data);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_GT(colours.size(), 500u) << "a flat or blank picture";
    EXPECT_TRUE(near(fileBlue, kBlue));
    EXPECT_EQ(fileBlue.a, 255);

    // The box: red at its projected centre, and plenty of it.
    const glm::mat4 vp = projectionMatrix(*camera_, 1280.0f / 720.0f) * viewMatrix(camera_->transform());
    // The box sits at the origin but not mid-screen: from the camera it lies about 18 degrees
    // below the horizontal (2.6 down over 8), while the pitch is 12. Hence the projection.
    const glm::vec4 clip = vp * glm::vec4(0, 0, 0, 1);
    // Dividing by w gives -1 to 1, which is then mapped to 0 to 1 and to pixels: a y of -0.2
    // becomes 0.4, or 288 of 720. Both this and at() have y growing upwards, so no flip is needed.
    const glm::vec2 centre = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size());
    const Pixel red = at(centre);
    EXPECT_GT(red.r, 90);
    // Lighting changes the box's brightness, so the channels are compared by ratio; its own red is
    // over eleven times its green.
    EXPECT_GT(red.r, 3 * red.g);
    EXPECT_GT(red.r, 3 * red.b);
    EXPECT_GT(count([](Pixel p) { return p.r > 120 && p.g < 50 && p.b < 50; }), 3000);
    // The unlit backdrop keeps its colour exactly; the image is its own blue.
    EXPECT_TRUE(near(at(40, 690), kGreen));
    EXPECT_TRUE(near(at(badgeRect_.center()), kBlue));
    // One pixel in from the corner is about 32 pixels from the centre of the corner's arc, well
    // outside its radius of 24.
    EXPECT_FALSE(near(at(static_cast<int>(badgeRect_.x) + 1, static_cast<int>(badgeRect_.y) + 1), kBlue)) << "square corner";
    // "Hello" is white glyphs with a dark outline inside its rect.
    int white = 0, dark = 0;
    for (int y = static_cast<int>(titleRect_.y); y < static_cast<int>(titleRect_.y + titleRect_.h); ++y)
        for (int x = static_cast<int>(titleRect_.x); x < static_cast<int>(titleRect_.x + titleRect_.w); ++x) {
            const Pixel p = at(x, y);
            white += p.r > 240 && p.g > 240 && p.b > 240;
            // The backdrop's green is about (51, 140, 82), over all three limits, so it is not
            // counted as outline.
            dark += p.r < 40 && p.g < 50 && p.b < 40;
        }
    EXPECT_GT(white, 800);
    EXPECT_GT(dark, 200);
}

}  // namespace
}  // namespace render::test
