// The bout's on-screen controls, laid out for a phone held in landscape
// (1280×720 reference): the movement stick bottom-left under the left thumb,
// the four attacks in a diamond bottom-right under the right thumb (placed as
// a pad's face buttons, so the keys and pad map the same way round), guard and
// fireball beside them (the fireball over the diamond at the edge), the combo
// button above. The top 120 px stay clear for
// the HUD's life bars.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Menus.h"
#include "content/UiKit.h"
#include "platform/engine/Engine.h"
#include "platform/fighting/TouchLayout.h"
#include "platform/render/Texture.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

using namespace kit;
namespace zone = fighting::touchzone;

// Above the 3D scene and the base HUD (order 0), below the header (10) and
// the dialogs (20 and up), which must take presses over the controls.
constexpr int kSortingOrder = 5;

constexpr const char* kRingTexture = "Textures/TouchRing";
constexpr const char* kKnobTexture = "Textures/TouchKnob";
constexpr const char* kShadowTexture = "Textures/TouchShadow";

// A white picture with alpha from the distance to the centre (0 centre, 1 rim),
// tinted by the Image that shows it.
template <class Alpha>
std::shared_ptr<render::Texture> radial(const char* name, int size, Alpha alpha) {
    auto tex = render::Texture::solid(size, size, 0x00ffffffu, name);
    tex->repeat = false;
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            const float a = std::clamp(alpha(std::sqrt(dx * dx + dy * dy), dy), 0.0f, 1.0f);
            std::uint8_t* p = &tex->rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return tex;
}

// Coverage of the band [inner, outer] of the radius, with soft edges of `soft`.
float band(float d, float inner, float outer, float soft) {
    return std::clamp((d - inner) / soft + 0.5f, 0.0f, 1.0f) * std::clamp((outer - d) / soft + 0.5f, 0.0f, 1.0f);
}

// A bright rim with a faint glow inside it.
std::shared_ptr<render::Texture> ringTexture() {
    return radial(kRingTexture, 192, [](float d, float) {
        const float rim = band(d, 0.90f, 0.985f, 0.02f);
        const float glow = d < 0.9f ? 0.22f * d * d : 0.0f;
        return std::max(rim, glow);
    });
}

// A solid knob, lighter towards its top.
std::shared_ptr<render::Texture> knobTexture() {
    return radial(kKnobTexture, 128, [](float d, float dy) {
        const float disc = band(d, -1.0f, 0.98f, 0.03f);
        return disc * (0.78f - 0.18f * dy + 0.1f * (1.0f - d));
    });
}

// A soft shadow that lifts a control off a busy background.
std::shared_ptr<render::Texture> shadowTexture() {
    return radial(kShadowTexture, 96, [](float d, float) {
        const float t = std::clamp((1.0f - d) / 0.3f, 0.0f, 1.0f);
        return t * t * (3.0f - 2.0f * t);
    });
}

std::shared_ptr<render::Texture> texture(engine::GameObject& o, const char* path) {
    return o.world().engine().resources().load<render::Texture>(path);
}

glm::vec4 touchColour(glm::vec4 c, float alpha, float toWhite = 0.0f) {
    return {glm::mix(glm::vec3(c), glm::vec3(1.0f), toWhite), alpha};
}

struct Look {
    std::string label;
    std::string key;  // the keyboard key, shown small for desktop players
    glm::vec4 color;
    float size = 118.0f;
    float labelSize = 21.0f;
};

// A round button: a soft shadow, a dark see-through face that lights up in
// the button's colour while held, a coloured rim, the label across it and the
// key under the label.
touch::TouchZone& roundZone(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 at,
                            const Look& look) {
    auto& o = rect(parent, name, {anchor, at, {look.size, look.size}});
    auto& zone = o.addComponent<touch::TouchZone>();
    auto& graphic = fill(o, "Graphic");
    const float s = look.size;
    image(graphic, "Shadow", {{0.5f, 0.5f}, {0, -3}, {s + 22, s + 22}}, {0, 0, 0, 0.45f}).sprite = texture(o, kShadowTexture);
    const float inset = s * 0.07f;
    auto& face = image(graphic, "Face", {{0.5f, 0.5f}, {0, 0}, {s - 2 * inset, s - 2 * inset}});
    face.cornerRadius = (s - 2 * inset) * 0.5f;
    zone.idleColor = touchColour(look.color * 0.35f, 0.55f);
    zone.heldColor = touchColour(look.color, 0.88f, 0.1f);
    face.color = zone.idleColor;
    auto& ring = image(graphic, "Ring", {{0.5f, 0.5f}, {0, 0}, {s, s}}, touchColour(look.color, 1.0f, 0.2f));
    ring.sprite = texture(o, kRingTexture);
    auto& label = text(graphic, "Label", {{0.5f, 0.5f}, {0, look.key.empty() ? 0.0f : 7.0f}, {s, 40}}, look.label,
                       look.labelSize, kWhite, ui::TextAlign::MiddleCenter, true);
    label.outline = true;
    if (!look.key.empty())
        text(graphic, "Key", {{0.5f, 0.5f}, {0, -s * 0.2f}, {s, 20}}, look.key, 14, touchColour(kWhite, 0.7f),
             ui::TextAlign::MiddleCenter, true);
    zone.graphic = graphic.ref();
    zone.face = face.ref<ui::Image>();
    return zone;
}

// A hint over the stick: a word or an arrow, no face of its own. Its picture
// goes under `graphicParent` when given (the stick's picture for the word on
// the stick, so that a hidden stick takes its label with it).
touch::TouchZone& hintZone(engine::GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                           glm::vec2 textAt, glm::vec2 textSize, const std::string& value, float fontSize,
                           engine::GameObject* graphicParent = nullptr) {
    auto& o = rect(parent, name, {{0, 0}, at, size});
    auto& zone = o.addComponent<touch::TouchZone>();
    zone.overStick = true;
    auto& graphic = fill(graphicParent ? *graphicParent : o, graphicParent ? name + "Graphic" : std::string("Graphic"));
    auto& t = text(graphic, "Label", {{0.5f, 0.5f}, textAt, textSize}, value, fontSize, kGold, ui::TextAlign::MiddleCenter,
                   true);
    t.outline = true;
    zone.graphic = graphic.ref();
    return zone;
}

// The left cluster, from the bottom-left corner.
constexpr glm::vec2 kStickAt{215, 205};
constexpr float kStickRing = 236.0f;

touch::TouchStick& moveStick(engine::GameObject& root) {
    auto& o = rect(root, "MoveStick", {{0, 0}, kStickAt, {400, 400}});  // generous: thumbs land loosely
    auto& stick = o.addComponent<touch::TouchStick>();
    stick.radius = 88.0f;
    auto& graphic = rect(o, "Graphic", {{0.5f, 0.5f}, {0, 0}, {kStickRing, kStickRing}});
    image(graphic, "Shadow", {{0.5f, 0.5f}, {0, -4}, {kStickRing + 30, kStickRing + 30}}, {0, 0, 0, 0.4f}).sprite =
        texture(root, kShadowTexture);
    auto& plate = image(graphic, "Plate", {{0.5f, 0.5f}, {0, 0}, {kStickRing - 8, kStickRing - 8}}, {0.03f, 0.04f, 0.08f, 0.45f});
    plate.cornerRadius = (kStickRing - 8) * 0.5f;
    image(graphic, "Ring", {{0.5f, 0.5f}, {0, 0}, {kStickRing, kStickRing}}, touchColour(kWhite, 0.8f)).sprite =
        texture(root, kRingTexture);
    auto& knob = image(graphic, "Knob", {{0.5f, 0.5f}, {0, 0}, {104, 104}}, {0.92f, 0.94f, 1.0f, 1.0f});
    knob.sprite = texture(root, kKnobTexture);
    stick.graphic = graphic.ref();
    stick.knob = knob.gameObject().getComponent<ui::RectTransform>()->ref<ui::RectTransform>();
    return stick;
}

// The right cluster, from the bottom-right corner: a diamond of attacks, and
// the combo button's spot above it.
constexpr glm::vec2 kDiamond{-203, 205};
constexpr float kSpread = 124.0f;
constexpr glm::vec2 kRight{1, 0};
constexpr glm::vec2 kComboAt = kDiamond + glm::vec2(0, 2 * kSpread + 20);

const glm::vec4 kPunchRed{0.93f, 0.26f, 0.22f, 1};
const glm::vec4 kKickBlue{0.22f, 0.52f, 0.96f, 1};
const glm::vec4 kCrossOrange{0.98f, 0.58f, 0.14f, 1};
const glm::vec4 kRoundhouseViolet{0.62f, 0.36f, 0.95f, 1};
const glm::vec4 kBlockSteel{0.62f, 0.70f, 0.80f, 1};
const glm::vec4 kFireFlame{1.0f, 0.42f, 0.08f, 1};

void bindKeys(touch::TouchController& c) {
    c.bindKey(SDLK_j, {zone::kPunch1});
    c.bindKey(SDLK_k, {zone::kKick1});
    c.bindKey(SDLK_u, {zone::kPunch2});
    c.bindKey(SDLK_i, {zone::kKick2});
    c.bindKey(SDLK_l, {zone::kFire});
    c.bindKey(SDLK_LSHIFT, {zone::kBlock});
    std::vector<int> combos;
    for (int k = 0; k < zone::kComboCount; ++k) {
        combos.push_back(zone::comboZone(k));
        // 1..9 then 0, as the digits run along the keyboard.
        c.bindKey(k == 9 ? SDLK_0 : static_cast<SDL_Keycode>(SDLK_1 + k), {zone::comboZone(k)});
    }
    c.bindKey(SDLK_o, combos);  // whichever combo button is showing
    // Face buttons where the diamond has them; B stays "back".
    c.bindGamepadButton(SDL_CONTROLLER_BUTTON_X, {zone::kPunch1});
    c.bindGamepadButton(SDL_CONTROLLER_BUTTON_A, {zone::kKick1});
    c.bindGamepadButton(SDL_CONTROLLER_BUTTON_Y, {zone::kPunch2});
    c.bindGamepadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {zone::kKick2});
    c.bindGamepadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {zone::kFire});
    c.bindGamepadButton(SDL_CONTROLLER_BUTTON_LEFTSTICK, {zone::kBlock});
    c.bindGamepadButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK, combos);
}

// An arrow hint just outside the stick's ring, pointing away from its centre.
touch::TouchZone& arrowHint(engine::GameObject& root, const std::string& name, glm::vec2 direction, const char* glyph) {
    const glm::vec2 at = kStickAt + direction * (kStickRing * 0.5f + 30.0f);
    return hintZone(root, name, at, {56, 56}, {0, 0}, {56, 56}, glyph, 40);
}

// Zone i of the layout, made under the parent it belongs to.
touch::TouchZone& makeZone(int i, engine::GameObject& root, engine::GameObject& combos, engine::GameObject& stickGraphic) {
    const glm::vec2 d = kDiamond;
    switch (i) {
        case zone::kPunch1: return roundZone(root, "P1Button3", kRight, d + glm::vec2(-kSpread, 0), {"PUNCH", "J", kPunchRed});
        case zone::kKick1: return roundZone(root, "P1Button4", kRight, d + glm::vec2(0, -kSpread), {"KICK", "K", kKickBlue});
        case zone::kPunch2: return roundZone(root, "P1Button1", kRight, d + glm::vec2(0, kSpread), {"CROSS", "U", kCrossOrange});
        case zone::kKick2:
            return roundZone(root, "P1Button6", kRight, d + glm::vec2(kSpread, 0),
                             {"ROUND\nHOUSE", "I", kRoundhouseViolet, 118, 17});
        case zone::kBlock: return roundZone(root, "Block", kRight, {-437, 75}, {"BLOCK", "SHIFT", kBlockSteel, 108, 20});
        // Above the roundhouse at the screen's edge: the space left of the diamond
        // is where the opponent stands at a round's start.
        case zone::kFire: return roundZone(root, "Fire1", kRight, {-70, 345}, {"FIRE", "L", kFireFlame, 100, 20});
        case zone::kMoveHint:
            return hintZone(root, "MoveHint", kStickAt, {kStickRing, kStickRing}, {0, kStickRing * 0.5f - 40}, {120, 28},
                            "MOVE", 19, &stickGraphic);
        case zone::kArrowForward: return arrowHint(root, "ArrowForward", {1, 0}, "\xE2\x96\xB6");
        case zone::kArrowDown: return arrowHint(root, "ArrowDown", {0, -1}, "\xE2\x96\xBC");
        case zone::kArrowBackward: return arrowHint(root, "ArrowBackward", {-1, 0}, "\xE2\x97\x80");
        case zone::kArrowUp: return arrowHint(root, "ArrowUp", {0, 1}, "\xE2\x96\xB2");
        default: {  // a combo button; all of them share the holder's spot
            const int k = i < zone::kLaterCombos ? i - zone::kFirstCombos : 6 + (i - zone::kLaterCombos);
            const std::string keys = (k == 9 ? std::string("0") : std::to_string(k + 1)) + " / O";
            auto& button = roundZone(combos, "ComboButton", {0.5f, 0.5f}, {0, 0}, {"COMBO", keys, kGold, 124, 20});
            // Hidden until the combo gauge shows one: built shown, a combo
            // button flashed up over the round's alert as every bout began.
            button.gameObject().setActive(false);
            return button;
        }
    }
}

// On a window narrower than a phone's 16:9 (a 4:3 tablet) the two clusters
// shrink towards their corners, so the fighters between them stay in sight.
// The bout's camera steps back on such windows as well.
class TouchControlsFit : public engine::Component {
    IR_COMPONENT(TouchControlsFit)
public:
    static constexpr float kSmallest = 0.75f;  // at 4:3
    struct Placed {
        engine::Ref<ui::RectTransform> rect;
        glm::vec2 at;
    };
    std::vector<Placed> placed;

    void add(engine::GameObject& o) {
        if (auto* rt = o.getComponent<ui::RectTransform>()) placed.push_back({rt->ref<ui::RectTransform>(), rt->anchoredPosition});
    }
    void start() override { fit(); }
    void update() override { fit(); }

private:
    float applied_ = 1.0f;

    void fit() {
        const auto& device = engine().device();
        if (device.screenWidth() <= 0 || device.screenHeight() <= 0) return;
        const float aspect = static_cast<float>(device.screenWidth()) / static_cast<float>(device.screenHeight());
        const float k = std::clamp(aspect / (16.0f / 9.0f), kSmallest, 1.0f);
        if (k == applied_) return;
        applied_ = k;
        for (auto& p : placed)
            if (auto* rt = p.rect.get()) {
                rt->anchoredPosition = p.at * k;
                rt->gameObject().transform().localScale = glm::vec3(k, k, 1.0f);
            }
    }
};

void build(engine::GameObject& root) {
    canvas(root, kSortingOrder);
    root.setTag(touch::TouchController::kTag);
    auto& controls = root.addComponent<touch::TouchController>();
    auto& stick = moveStick(root);
    controls.addStick(stick);

    // Zones made in index order: the combo buttons (5..10, then 17..20) thus
    // sit under their holder in combo order. The special-moves help hides the
    // whole special-move group while it is open.
    auto& special = fill(root, "SpecialControls");
    special.setTag("SpecialControl");
    auto& combos = rect(special, "ComboButtons", {kRight, kComboAt, {124, 124}});
    combos.setTag("ComboButton");
    for (int i = 0; i < zone::kZoneCount; ++i) controls.addZone(makeZone(i, root, combos, *stick.graphic));
    for (int i = zone::kArrowForward; i <= zone::kArrowUp; ++i) {  // the training shows them when it asks for a move
        controls.enableZone(i, false);
        controls.showZone(i, false);
    }
    bindKeys(controls);
    auto& fit = root.addComponent<TouchControlsFit>();
    for (const auto& child : root.children())
        if (child.get() != &special) fit.add(*child);
    fit.add(combos);
}

}  // namespace

void registerTouchControls(engine::Resources& r) {
    r.addPure<render::Texture>(kRingTexture, ringTexture);
    r.addPure<render::Texture>(kKnobTexture, knobTexture);
    r.add<render::Texture>(kShadowTexture, shadowTexture);
    r.addTemplate("Framework/TouchControls", build);
}

}  // namespace content
