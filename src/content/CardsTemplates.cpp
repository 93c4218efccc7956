// The combo-card screens: "SubMenus/CardsMenu" before a bout, and after a won
// career level "SubMenus/CardAlert" (a chest with the new card) under
// "SubMenus/UnlockCharacterReward" (the road to the next fighter).
#include <algorithm>
#include <cmath>

#include "content/CardPictures.h"
#include "content/UiKit.h"
#include "menus/CardAlert.h"
#include "menus/CardsUnlockMenuListner.h"
#include "menus/UnlockCharacterReward.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace kit;

namespace {

// The last component is opacity: at 0.92 only a trace of the screen underneath shows through. Both
// reward panels use this shade, while the cards menu has its own backdrop colour below.
constexpr glm::vec4 kShade{0.02f, 0.02f, 0.05f, 0.92f};
constexpr glm::vec4 kBackdrop{0.04f, 0.05f, 0.10f, 0.90f};

// The object passed in is only the way to reach the engine's resources, so any object of the same
// world gives the same result. The path must be one registered with those resources.
std::shared_ptr<render::Texture> picture(engine::GameObject& o, const std::string& path) {
    return o.world().engine().resources().load<render::Texture>(path);
}

// Adds a child image that keeps its picture's proportions inside the box, so a box of another
// shape leaves empty margins instead of stretching the artwork. The returned image lets a caller
// keep a reference or adjust it.
ui::Image& pictureBox(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& path) {
    auto& img = image(parent, name, box);
    img.sprite = picture(parent, path);
    img.preserveAspect = true;
    return img;
}

// Named states the reward animations answer to; the clips are the looks below.
std::shared_ptr<animation::AnimatorController> states(const char* name, std::initializer_list<const char*> names) {
    auto c = std::make_shared<animation::AnimatorController>();
    c->name = name;
    // Each state has a name but no clips and no blend parameter: the animator only tracks which
    // state is current and for how long, and the look components turn that time into movement.
    for (const char* n : names) c->states.push_back({n, {}, {}});
    // The first name becomes the resting state, so the list must not be empty and its order
    // matters: "Closed" and "Hidden" come first below.
    c->defaultState = *names.begin();
    return c;
}

// Seconds spent in the named state, or -1 when the animator is in another one. Callers test for a
// negative value, because 0 is a valid time on the state's first frame.
float animatorTime(const animation::Animator& a, const char* state) {
    return a.currentState() == state ? a.stateTime() : -1.0f;
}

// The chest of the card alert: on "Chest Open" the lid swings back and the
// light behind it comes up.
class ChestLook : public engine::Component {
    IR_COMPONENT(ChestLook)
public:
    // Both references are filled in by buildCardAlert; update() checks each one before use, so
    // either part may be absent.
    engine::Ref<engine::GameObject> lid;
    engine::Ref<ui::Image> rays;
    void update() override {
        auto* animator = getComponent<animation::Animator>();
        if (!animator) return;
        const float t = animatorTime(*animator, "Chest Open");
        // Opening takes 0.45 seconds, after which the clamp holds the lid open. EaseOutBack
        // overshoots, so this value briefly rises above 1 before settling there.
        const float open = t < 0 ? 0.0f : tween::applyEase(tween::Ease::EaseOutBack, std::min(t / 0.45f, 1.0f));
        if (auto* l = lid.get()) {
            // Lifted and tipped back: a little higher, smaller and in shadow.
            l->getComponent<ui::RectTransform>()->anchoredPosition = {0.0f, kLidClosedY + 8.0f * open};
            l->transform().localScale = glm::vec3(1.0f - 0.08f * open);
            // The cap keeps the overshoot out of the colour: brightness falls from 1 to 0.65 and
            // goes no darker, while position and scale do follow the overshoot.
            if (auto* img = l->getComponent<ui::Image>()) img->color = {glm::vec3(1.0f - 0.35f * std::min(open, 1.0f)), 1.0f};
        }
        if (auto* r = rays.get()) {
            // The light fades in over half a second, for example to 0.5 after 0.25 seconds, and
            // drops straight back to 0 once the chest leaves the open state.
            r->color.a = t < 0 ? 0.0f : std::min(t / 0.5f, 1.0f);
            // Unscaled time keeps the pulse going even when game time is slowed or stopped. The
            // scale swings between 0.94 and 1.06.
            const float pulse = 1.0f + 0.06f * std::sin(static_cast<float>(engine().time().unscaledTime()) * 3.0f);
            r->gameObject().transform().localScale = glm::vec3(pulse);
        }
    }
    // Used both by the builder and by update(), so the lid does not jump on the first frame.
    static constexpr float kLidClosedY = 0.0f;
};

// The card of the card alert: on "Card" it grows out of the chest and rises.
class CardRise : public engine::Component {
    IR_COMPONENT(CardRise)
public:
    // Positions in the parent's space, set by the builder: where the card waits and where it ends
    // up.
    glm::vec2 from{0.0f}, to{0.0f};
    void update() override {
        auto* animator = getComponent<animation::Animator>();
        if (!animator) return;
        const float t = animatorTime(*animator, "Card");
        // Outside the "Card" state nothing is touched, so the card stays exactly where the builder
        // or the last animated frame left it.
        if (t < 0) return;
        const float k = std::min(t / 0.7f, 1.0f);
        // Size grows from kCardStartScale to 1 and swells slightly past it on the way, whereas the
        // position below uses a curve without overshoot, so the card never rises above its target.
        const float s = CardsAlert::kCardStartScale + (1.0f - CardsAlert::kCardStartScale) * tween::applyEase(tween::Ease::EaseOutBack, k);
        transform().localScale = glm::vec3(s);
        getComponent<ui::RectTransform>()->anchoredPosition = glm::mix(from, to, tween::applyEase(tween::Ease::EaseOutCubic, k));
    }
};

// ---- the cards menu ----------------------------------------------------------

constexpr float kCardWidth = 220.0f, kCardHeight = 308.0f, kCardGap = 26.0f;

// Builds the menu and hands its component the parts it works on. The locks and Claim lists are
// filled in card order, so card k sits at index k - 1 in both.
void buildCardsMenu(engine::GameObject& root) {
    auto& menu = root.addComponent<CardsUnlockMenuListner>();
    canvas(root, 0);
    fill(root, "Backdrop").addComponent<ui::Image>().color = kBackdrop;

    text(root, "Title", {{0.5f, 1}, {0, -132}, {900, 60}}, "COMBO CARDS", 50, kGold, ui::TextAlign::MiddleCenter, true).outline = true;
    text(root, "Subtitle", {{0.5f, 1}, {0, -178}, {1000, 32}},
         "Every card is one more combo in the ring. Win career levels to claim the rest.", 22, kMuted);

    // The row of cards, scrolling sideways.
    auto& strip = rect(root, "scrolRect", {{0.5f, 0.5f}, {0, -18}, {1220, kCardHeight + 40}});
    auto& view = strip.addComponent<ui::ScrollView>();
    view.horizontal = true;
    view.vertical = false;
    // One gap before each card plus one after the last: 10 * (220 + 26) + 26 = 2486 units, about
    // twice the 1220 visible in the strip.
    const float contentWidth = kComboCards * (kCardWidth + kCardGap) + kCardGap;
    auto& content = rect(strip, "Content", {{0, 0.5f}, {0, 0}, {contentWidth, kCardHeight + 40}, {0, 0.5f}});
    view.content = content.ref();
    view.contentSize = {contentWidth, kCardHeight + 40};
    menu.scrolRect = view.ref<ui::ScrollView>();

    for (int k = 1; k <= kComboCards; ++k) {
        // Left edge of the card, as its pivot is on the left: 26 for card 1, 272 for card 2 and
        // 2240 for card 10, which ends at 2460 and leaves the closing gap of 26.
        const float x = kCardGap + (k - 1) * (kCardWidth + kCardGap);
        auto& card = rect(content, "Card" + std::to_string(k), {{0, 0.5f}, {x, 0}, {kCardWidth, kCardHeight}, {0, 0.5f}});
        pictureBox(card, "Picture", {{0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}}, "Cards/" + std::to_string(k));

        // Eight units smaller than the card, so a rim of 4 stays uncovered, and translucent, so
        // the picture shows dimly beneath.
        auto& lock = panel(card, "Lock" + std::to_string(k), {{0.5f, 0.5f}, {0, 0}, {kCardWidth - 8, kCardHeight - 8}},
                           {0.02f, 0.02f, 0.06f, 0.72f}, 22);
        pictureBox(lock, "Padlock", {{0.5f, 0.5f}, {0, 24}, {96, 96}}, "Textures/Cards/Lock");
        text(lock, "Locked", {{0.5f, 0.5f}, {0, -54}, {200, 34}}, "LOCKED", 26, kWhite, ui::TextAlign::MiddleCenter, true);
        menu.locks.push_back(lock.ref());

        auto& claim = rect(card, "Claim" + std::to_string(k), {{0.5f, 1}, {0, -10}, {56, 56}, {0.5f, 1}});
        pictureBox(claim, "Tick", {{0.5f, 0.5f}, {0, 0}, {56, 56}}, "Textures/Cards/Claimed");
        // Every card starts out locked and unticked; the menu component holds both objects and can
        // switch them.
        claim.setActive(false);
        menu.Claim.push_back(claim.ref());
    }

    auto& bar = rect(root, "Actions", {{0.5f, 0}, {0, 62}, {1220, 90}});
    // The callback captures the component by reference, so the component must live as long as the
    // button. Both belong to the same root.
    button(bar, "MoreGames", {{0, 0.5f}, {0, 0}, {220, 64}, {0, 0.5f}}, "MORE GAMES", "CardsUnlockMenuListner", "moreGames",
           [&menu] { menu.moreGames(); }, kPanelLight, 22);
    auto& next = button(bar, "NextMatch", {{1, 0.5f}, {0, 0}, {340, 80}, {1, 0.5f}}, "NEXT MATCH", "CardsUnlockMenuListner",
                        "nextMatchButtonClicked", [&menu] { menu.nextMatchButtonClicked(); }, kGreen, 34);
    menu.arrow = hintArrow(next.gameObject(), "arrow", {{0.5f, 1}, {0, 40}, {60, 60}}).ref();
}

// ---- the card alert ------------------------------------------------------------

void buildCardAlert(engine::GameObject& root) {
    auto& alert = root.addComponent<CardsAlert>();
    // Both panels come over the match-end screen (90), the fighter reward on top.
    dialogCanvas(root, 95);
    fill(root, "Shade").addComponent<ui::Image>().color = kShade;
    text(root, "Title", {{0.5f, 1}, {0, -54}, {900, 70}}, "NEW COMBO CARD!", 54, kGold, ui::TextAlign::MiddleCenter, true).outline = true;

    auto& stage = rect(root, "Stage", {{0.5f, 0.5f}, {0, -20}, {700, 620}});
    auto& rays = image(stage, "Rays", {{0.5f, 0.5f}, {0, 110}, {620, 620}});
    rays.sprite = picture(root, "Textures/Rewards/Rays");
    // Starts invisible so that no light shows before ChestLook first runs.
    rays.color.a = 0.0f;

    // The chest: its lid behind the card, its front before it.
    auto& chest = rect(stage, "Chest", {{0.5f, 0.5f}, {0, -68}, {260, 114}});
    chest.setTag("MystryBox");
    // "Chest Open" must match the string ChestLook compares against, letter for letter, or the lid
    // stays shut. The animator has to sit on the same object as the look, which fetches it with
    // getComponent.
    chest.addComponent<animation::Animator>().controller = states("Chest", {"Closed", "Chest Open"});
    auto& look = chest.addComponent<ChestLook>();
    // The pivot is on the bottom edge, so shrinking the lid as it opens draws it towards that edge
    // instead of its middle.
    auto& lid = pictureBox(chest, "Lid", {{0.5f, 0}, {0, ChestLook::kLidClosedY}, {260, 114}, {0.5f, 0}}, "Textures/Chest/Lid");
    look.lid = lid.gameObject().ref();
    look.rays = rays.ref<ui::Image>();

    // A climb of 324 units. Halfway through the 0.7 seconds the cubic ease has covered 0.875 of
    // it, putting the card at about y = 83.5.
    const glm::vec2 inChest{0, -200}, shown{0, 124};
    auto& card = rect(stage, "Card", {{0.5f, 0.5f}, inChest, {kCardWidth, kCardHeight}});
    card.setTag("ComboCard");
    card.addComponent<animation::Animator>().controller = states("ComboCard", {"Hidden", "Card"});
    auto& rise = card.addComponent<CardRise>();
    rise.from = inChest;
    rise.to = shown;
    // No sprite is set here, because the builder does not know which card was won.
    auto& face = card.addComponent<ui::Image>();
    face.preserveAspect = true;
    alert.Card = card.ref();

    // Added after the card so that it covers the card's lower part. Its top edge at -118.5
    // overlaps the lid's bottom edge at -125, which leaves no slit in the closed chest.
    pictureBox(stage, "ChestFront", {{0.5f, 0.5f}, {0, -200}, {260, 163}}, "Textures/Chest/Base");

    text(root, "Hint", {{0, 0}, {60, 76}, {600, 30}, {0, 0.5f}}, "Fill your gauge in a bout to throw it.", 22, kMuted,
         ui::TextAlign::MiddleLeft);
    button(root, "Ok", {{1, 0}, {-60, 40}, {240, 72}, {1, 0}}, "COLLECT", "CardsAlert", "okButtonClicked",
           [&alert] { alert.okButtonClicked(); }, ButtonRole::Primary, 30)
        .backKey = true;
}

// ---- the fighter-unlock panel -----------------------------------------------

void buildUnlockReward(engine::GameObject& root) {
    auto& reward = root.addComponent<UnlockRewardAfterMatch>();
    dialogCanvas(root, 96);
    fill(root, "Shade").addComponent<ui::Image>().color = kShade;
    auto& box = panel(root, "Panel", {{0.5f, 0.5f}, {0, -10}, {820, 520}}, kDialogFill, 26);
    panel(box, "Band", {{0.5f, 1}, {0, -44}, {820, 88}}, {0.72f, 0.16f, 0.10f, 1.0f}, 26);
    reward.Title = text(box, "Title", {{0.5f, 1}, {0, -44}, {780, 60}}, "NEXT FIGHTER", 40, kWhite, ui::TextAlign::MiddleCenter, true)
                       .ref<ui::Text>();
    reward.Title->outline = true;

    // The fighter this block of levels brings.
    auto& frame = panel(box, "Frame", {{0, 0.5f}, {40, 20}, {300, 300}, {0, 0.5f}}, kGold, 20);
    // 284 inside the 300 frame leaves a gold border of 8 on each side.
    auto& portrait = image(frame, "CharacterImage", {{0.5f, 0.5f}, {0, 0}, {284, 284}});
    portrait.sprite = picture(root, "CharacterHalfBody/2");
    portrait.cornerRadius = 16;
    reward.CharacterImage = portrait.ref<ui::Image>();
    auto& lock = panel(frame, "Lock", {{0.5f, 0.5f}, {0, 0}, {284, 284}}, {0.0f, 0.0f, 0.03f, 0.55f}, 16);
    pictureBox(lock, "Padlock", {{0.5f, 0.5f}, {0, 0}, {120, 120}}, "Textures/Cards/Lock");
    reward.Lock = lock.ref();

    // How far into the block: the levels to go, and a bar of five steps.
    auto& right = rect(box, "Progress", {{1, 0.5f}, {-40, 0}, {420, 340}, {1, 0.5f}});
    panel(right, "Ring", {{0.5f, 1}, {0, -76}, {150, 150}}, kGold, 75);
    // Each corner radius is half the panel's size, which makes both panels circles; the smaller
    // one leaves a gold ring 9 units wide.
    panel(right, "RingInside", {{0.5f, 1}, {0, -76}, {132, 132}}, {0.10f, 0.12f, 0.20f, 1}, 66);
    auto& left = text(right, "NumberOfAdds", {{0.5f, 1}, {0, -76}, {140, 120}}, "5", 84, kGold, ui::TextAlign::MiddleCenter, true);
    reward.NumberOfAdds = left.ref<ui::Text>();
    text(right, "LevelsCaption", {{0.5f, 1}, {0, -180}, {420, 34}}, "LEVELS TO GO", 26, kWhite, ui::TextAlign::MiddleCenter, true);
    auto& track = panel(right, "Track", {{0.5f, 1}, {0, -240}, {380, 40}}, {0.03f, 0.04f, 0.08f, 1}, 14);
    auto& bar = image(track, "TotalAdds", {{0.5f, 0.5f}, {0, 0}, {372, 32}}, kGreen);
    bar.cornerRadius = 12;
    reward.TotalAdds = bar.ref<ui::Image>();
    // Dividers go only between steps, so five steps need four, at x = 78.4 up to 301.6. The 4
    // skips the track's margin around the bar. The divisor 5 and the caption below repeat the
    // loop's level count, so all three must change together.
    for (int i = 1; i < UnlockRewardAfterMatch::kLevelsPerFighter; ++i)
        image(track, "Step" + std::to_string(i), {{0, 0.5f}, {4 + 372.0f * i / 5.0f, 0}, {4, 40}}, {0.03f, 0.04f, 0.08f, 1});
    text(right, "BarCaption", {{0.5f, 1}, {0, -286}, {420, 30}}, "A new fighter every five levels", 20, kMuted);

    button(box, "Continue", {{0.5f, 0}, {0, 56}, {300, 72}}, "CONTINUE", "UnlockRewardAfterMatch", "Closed",
           [&reward] { reward.Closed(); }, ButtonRole::Primary, 30)
        .backKey = true;
}

}  // namespace

// Only registers the builders under their paths; no screen is built here. The builders are local
// to this source, so these names are the way to reach them.
void registerCardsTemplates(engine::Resources& r) {
    r.addTemplate("SubMenus/CardsMenu", buildCardsMenu);
    r.addTemplate("SubMenus/CardAlert", buildCardAlert);
    r.addTemplate("SubMenus/UnlockCharacterReward", buildUnlockReward);
}

}  // namespace content
