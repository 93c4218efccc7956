// "Menus/MapMenu": the career map. The level map fills the screen under the
// header; mystery boxes stand beside the road, a pointer marks the next
// locked level, and a belt rack at the bottom right tries on the belts the
// player has earned. "Textures/Belt/Belt01" to "Belt06": the belts it shows.
#include <array>
#include <cmath>
#include <string>

#include "content/UiKit.h"
#include "modes/BridgeMapListener.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/levelmap/MapArt.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace content {

using namespace kit;

namespace {

// The mystery boxes: box number k stands beside level kMapBoxLevels[k - 1].
constexpr std::array kMapBoxLevels{4, 9, 14, 19, 24, 29, 34, 39, 44, 49};

struct Belt {
    const char* button;
    int texture;
    glm::vec3 colour;
};
// The rack from the first belt to the best, with the texture each one shows.
constexpr std::array<Belt, 6> kRack{{
    {"White", 1, {0.96f, 0.96f, 0.94f}},
    {"Green", 4, {0.16f, 0.70f, 0.28f}},
    {"Blue", 3, {0.16f, 0.38f, 0.92f}},
    {"Orange", 5, {0.98f, 0.55f, 0.10f}},
    {"Red", 6, {0.88f, 0.14f, 0.12f}},
    {"Black", 2, {0.10f, 0.10f, 0.11f}},
}};

glm::vec3 beltColour(int texture) {
    for (const Belt& b : kRack)
        if (b.texture == texture) return b.colour;
    return {1, 1, 1};
}

// A karate belt tied in a knot, the tails hanging down: cloth shaded across
// its width, a darker stitch line along each band.
std::shared_ptr<render::Texture> beltTexture(int number) {
    constexpr int kW = 256, kH = 128;
    auto tex = render::Texture::solid(kW, kH, 0x00000000u, "Textures/Belt/Belt0" + std::to_string(number));
    tex->repeat = false;
    const glm::vec3 c = beltColour(number);
    auto put = [&](int x, int y, glm::vec3 rgb, float a) {
        if (x < 0 || y < 0 || x >= kW || y >= kH) return;
        std::uint8_t* p = &tex->rgba[(static_cast<std::size_t>(y) * kW + x) * 4];
        for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[i], 0.0f, 1.0f) * 255.0f));
        p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    };
    // The band across the picture (rows 34..62 from the top).
    for (int y = 34; y < 62; ++y)
        for (int x = 6; x < kW - 6; ++x) {
            const float across = static_cast<float>(y - 34) / 28.0f;
            float shade = 0.78f + 0.3f * std::sin(across * 3.14159f);
            if (y == 39 || y == 56) shade *= 0.8f;
            put(x, y, c * shade + glm::vec3(0.04f), 1.0f);
        }
    // Two tails from the knot, slanting outwards.
    for (int y = 58; y < 118; ++y) {
        const float t = static_cast<float>(y - 58) / 60.0f;
        for (int side = -1; side <= 1; side += 2) {
            const int centre = kW / 2 + side * static_cast<int>(8 + t * 30.0f);
            for (int dx = -11; dx <= 11; ++dx) {
                const float shade = 0.72f + 0.25f * (1.0f - std::abs(static_cast<float>(dx)) / 11.0f);
                put(centre + dx, y, c * shade + glm::vec3(0.03f), 1.0f);
            }
        }
    }
    // The knot over the band.
    for (int y = 28; y < 70; ++y)
        for (int x = kW / 2 - 20; x < kW / 2 + 20; ++x) {
            const float dx = static_cast<float>(x - kW / 2) / 20.0f, dy = static_cast<float>(y - 49) / 21.0f;
            const float d = dx * dx + dy * dy;
            if (d <= 1.0f) put(x, y, c * (0.62f + 0.35f * (1.0f - d)) + glm::vec3(0.03f), 1.0f);
        }
    // A thin dark outline so a white belt reads on a light panel.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(kW * kH));
    for (int i = 0; i < kW * kH; ++i) alpha[static_cast<std::size_t>(i)] = tex->rgba[static_cast<std::size_t>(i) * 4 + 3];
    for (int y = 1; y < kH - 1; ++y)
        for (int x = 1; x < kW - 1; ++x) {
            if (alpha[static_cast<std::size_t>(y * kW + x)]) continue;
            const bool edge = alpha[static_cast<std::size_t>(y * kW + x - 1)] || alpha[static_cast<std::size_t>(y * kW + x + 1)] ||
                              alpha[static_cast<std::size_t>((y - 1) * kW + x)] || alpha[static_cast<std::size_t>((y + 1) * kW + x)];
            if (edge) put(x, y, {0.08f, 0.07f, 0.06f}, 0.9f);
        }
    return tex;
}

// Bottom right, clear of the road's signs: the belt tried on, and a swatch
// per belt in two rows of three.
void beltRack(engine::GameObject& root, BridgeMapListener& listener) {
    auto& rack = panel(root, "BeltRack", {{1.0f, 0.0f}, {-148, 118}, {272, 212}}, kPanel, 20);
    text(rack, "Caption", {{0.0f, 1.0f}, {50, -44}, {84, 30}}, "BELT", 22, kGold, ui::TextAlign::MiddleCenter, true);
    // A light mat under the belt, so a black belt shows as well as a white one.
    panel(rack, "Mat", {{0.5f, 1.0f}, {40, -44}, {164, 72}}, {0.86f, 0.80f, 0.68f, 1.0f}, 12);
    auto& shown = image(rack, "PlayerBelt", {{0.5f, 1.0f}, {40, -44}, {150, 64}});
    shown.preserveAspect = true;
    listener.playerBelt = shown.ref<ui::Image>();
    for (std::size_t i = 0; i < kRack.size(); ++i) {
        const Belt& belt = kRack[i];
        const float x = -84.0f + 84.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 98.0f : 42.0f;
        // The button hands itself over: its name is the belt's colour.
        auto& b = button(rack, belt.button, {{0.5f, 0.0f}, {x, y}, {78, 46}}, belt.button, "BridgeMapListener",
                         "changeBelt", nullptr, glm::vec4(belt.colour * 0.85f, 1.0f), 14);
        engine::GameObject* self = &b.gameObject();
        b.onClick.clear();
        b.onClick.bind("BridgeMapListener", "changeBelt", [&listener, self] { listener.changeBelt(*self); });
        if (auto* label = b.gameObject().getComponentInChildren<ui::Text>()) {
            // The swatch is small: the colour's name gets all of its width.
            label->gameObject().getComponent<ui::RectTransform>()->stretch(2, 0, 2, 0);
            label->color = belt.texture == 1 ? glm::vec4(0.1f, 0.1f, 0.12f, 1.0f) : kWhite;
            if (belt.texture == 1) label->outline = false;
        }
    }
}

void mapMenu(engine::GameObject& root) {
    canvas(root);
    auto& listener = root.addComponent<BridgeMapListener>();
    auto& holder = fill(root, "Map");
    auto& map = holder.addComponent<levelmap::LevelMap>();
    map.levelCount = BridgeMapListener::kLevelCount;
    map.confirmationEnabled = true;
    map.title = "CAREER";
    map.setStars(std::make_shared<levelmap::LevelProgress>(CareerProgress::store(root.world().engine())));
    map.build();
    listener.map = map.ref<levelmap::LevelMap>();

    auto& resources = root.world().engine().resources();
    const bool art = !root.world().engine().options().device.headless;
    for (std::size_t i = 0; i < kMapBoxLevels.size(); ++i) {
        const int level = kMapBoxLevels[i];
        const glm::vec2 offset = map.layout().beside(level, 128.0f) - map.layout().marker(level);
        auto& box = map.attach(std::to_string(i + 1), level, offset, {84, 84});
        auto& picture = box.addComponent<ui::Image>();
        if (art) picture.sprite = levelmap::sprite(resources, levelmap::Sprite::GiftBox);
        auto& marker = box.addComponent<LevelSpriteEditor>();
        box.addComponent<ui::Button>().onClick.bind("LevelSpriteEditor", "unlockMagicBox",
                                                    [&marker] { marker.unlockMagicBox(); });
    }

    // Over the first locked level; it finds its place when it wakes.
    auto& pointer = map.attach("PointNextLevel", 1, {0, 0}, {64, 64});
    auto& arrow = hintArrow(pointer, "Arrow", {{0.5f, 0.5f}, {0, 0}, {64, 64}});
    arrow.getComponent<ui::Text>()->color = {1.0f, 0.35f, 0.2f, 1.0f};
    auto& next = pointer.addComponent<PointNextLevel>();
    next.Levels = map.levels()->ref();

    // The first-run hint, over the first level above the character.
    auto& hint = map.attach("FirstRunHint", 1, {0, 190}, {70, 70});
    listener.arrow = hintArrow(hint, "Arrow", {{0.5f, 0.5f}, {0, 0}, {70, 70}}).ref();
    beltRack(root, listener);
}

}  // namespace

void registerMapMenu(engine::Resources& r) {
    for (const Belt& b : kRack) {
        const int n = b.texture;
        r.add<render::Texture>("Textures/Belt/Belt0" + std::to_string(n), [n] { return beltTexture(n); });
    }
    r.addTemplate("Menus/MapMenu", mapMenu);
}

}  // namespace content
