// "Menus/MagicMenu": the career map's mystery box, over the map. The wrapped
// box throbs for a moment, then opens on the top or the shorts it held.
#include <cmath>

#include "content/UiKit.h"
#include "menus/MagicMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

namespace content {

using namespace kit;

namespace {

// A picture that shows a material's main texture, as a garment wears one.
class MaterialPicture : public engine::Component {
    IR_COMPONENT(MaterialPicture)
public:
    // The same object the handler holds, see prize(): a texture set on it shows here, but giving
    // the handler a different material would not.
    std::shared_ptr<render::Material> material;
    // Copied every frame, so a texture chosen after the menu is built still shows. Without a
    // material the image is left as it is.
    void lateUpdate() override {
        if (auto* img = getComponent<ui::Image>(); img && material) img->sprite = material->mainTexture;
    }
    void start() override { lateUpdate(); }
};

// The closed box swells and shrinks, faster and faster, until it opens.
class BoxThrob : public engine::Component {
    IR_COMPONENT(BoxThrob)
public:
    void update() override {
        auto* img = getComponent<ui::Image>();
        // Once the picture is hidden, the scale returns to 1 instead of staying at the size the
        // last throb left.
        if (!img || !img->enabled()) {
            transform().localScale = glm::vec3(1.0f);
            return;
        }
        t_ += engine().time().deltaTime();
        // Rises from 6 to 16 radians a second over kOpenDelay, 11 halfway, then holds: one throb
        // shortens from about 1.05 s to 0.39 s.
        const float speed = 6.0f + 10.0f * std::min(t_ / MagicBoxHandler::kOpenDelay, 1.0f);
        // The angle is summed frame by frame. With sin(t_ * speed) each rise in speed would also
        // apply to the time already passed, and the box would throb too fast.
        phase_ += engine().time().deltaTime() * speed;
        transform().localScale = glm::vec3(1.0f + 0.05f * std::sin(phase_));
    }

private:
    float t_ = 0.0f, phase_ = 0.0f;
};

// Gives back two things: the object to show or hide, and through material a new material whose
// main texture becomes the picture.
engine::GameObject& prize(engine::GameObject& parent, const char* name, const char* caption,
                          std::shared_ptr<render::Material>& material) {
    auto& o = rect(parent, name, {{0.5f, 0.5f}, {0, 30}, {320, 320}});
    material = std::make_shared<render::Material>();
    auto& img = o.addComponent<ui::Image>();
    img.preserveAspect = true;
    o.addComponent<MaterialPicture>().material = material;
    text(o, "Caption", {{0.5f, 0}, {0, -30}, {600, 50}}, caption, 38, kWhite, ui::TextAlign::MiddleCenter, true).outline = true;
    return o;
}

void buildMagicMenu(engine::GameObject& root) {
    dialogCanvas(root, 30);
    fill(root, "Shade").addComponent<ui::Image>().color = {0.02f, 0.02f, 0.05f, 0.92f};
    text(root, "Title", {{0.5f, 1}, {0, -64}, {900, 70}}, "MYSTERY BOX", 56, kGold, ui::TextAlign::MiddleCenter, true).outline = true;

    auto& glow = image(root, "Glow", {{0.5f, 0.5f}, {0, 0}, {560, 560}}, {1, 1, 1, 0.45f});
    glow.sprite = root.world().engine().resources().load<render::Texture>("Textures/Rewards/Rays");
    // The box carries the handler and its own picture, hidden once it opens.
    auto& box = rect(root, "Box", {{0.5f, 0.5f}, {0, -10}, {340, 340}});
    auto& handler = box.addComponent<MagicBoxHandler>();
    auto& wrapped = box.addComponent<ui::Image>();
    wrapped.sprite = root.world().engine().resources().load<render::Texture>("Textures/MysteryBox");
    wrapped.preserveAspect = true;
    // Must sit on the same object as the wrapped picture, since it looks the image up there and
    // stops when that is disabled.
    box.addComponent<BoxThrob>();
    auto& sound = box.addComponent<audio::AudioSource>();
    sound.playOnAwake = false;
    sound.clip = root.world().engine().resources().load<audio::AudioClip>("Sounds/Cheer");
    handler.magicBoxOpen = sound.ref<audio::AudioSource>();

    // What the open box shows.
    auto& opened = rect(root, "Opened", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    auto& rays = image(opened, "Rays", {{0.5f, 0.5f}, {0, 30}, {640, 640}});
    rays.sprite = root.world().engine().resources().load<render::Texture>("Textures/Rewards/Rays");
    // Both prizes stand on the same spot, so with both active they would overlap.
    handler.Shirt = prize(opened, "Shirt", "NEW TOP!", handler.shirtMat).ref();
    handler.Trouser = prize(opened, "Trouser", "NEW SHORTS!", handler.trouserMat).ref();
    text(opened, "Wardrobe", {{0.5f, 0}, {0, 150}, {800, 30}}, "Added to your fighter's wardrobe", 24, kMuted);
    button(opened, "Ok", {{0.5f, 0}, {0, 70}, {280, 76}}, "AWESOME!", "MagicBoxHandler", "okButtonClicked",
           [&handler] { handler.okButtonClicked(); }, kGreen, 32)
        .backKey = true;
    // Starts hidden, while the box throbs. It is a sibling of the box, not its child, so the
    // throb's scale never reaches it.
    opened.setActive(false);
    handler.child = opened.ref();
}

}  // namespace

void registerMagicMenu(engine::Resources& r) { r.addTemplate("Menus/MagicMenu", buildMagicMenu); }

}  // namespace content
