// Building the map's objects: the ground bands, the scenery, the markers under
// "Levels", the character, the play button and the corner label.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/levelmap/GroundArt.h"
#include "platform/levelmap/GroundPainter.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/levelmap/MapArt.h"
#include "platform/render/Texture.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace levelmap {

namespace {

// Side of a marker's square in map units. buildMarkers also uses it, doubled, as the height span
// for culling, so a new size changes both.
constexpr float kMarkerSize = 116.0f;
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.28f, 1.0f};

// The order counts: regionName picks an entry by region number modulo kRegionKinds. Each kind
// needs a name here, since an entry left out would be a null pointer that regionName then turns
// into a std::string.
const char* const kLandNames[kRegionKinds] = {"GREEN MEADOWS", "WHISPER WOODS", "SUNSCORCH SANDS", "RED CANYON",
                                              "FROZEN PEAKS"};

// Reuses a RectTransform that is already there, so it can also move something label() has just
// stretched, as the lock's small number and the play button's tip do. The pivot is written on
// every call: leaving it out sets it back to the centre.
ui::RectTransform& placeAt(engine::GameObject& o, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           glm::vec2 pivot = {0.5f, 0.5f}) {
    auto* rt = o.getComponent<ui::RectTransform>();
    if (!rt) rt = &o.addComponent<ui::RectTransform>();
    rt->place(anchor, position, size);
    rt->pivot = pivot;
    return *rt;
}

// The sprite may be null, which is what callers pass when the map draws no art; the object and its
// Image are made all the same. Callers that keep the result store a Ref, not this reference.
ui::Image& picture(engine::GameObject& parent, const std::string& name, std::shared_ptr<render::Texture> sprite,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto& o = parent.world().create(name, &parent);
    placeAt(o, anchor, position, size, pivot);
    auto& image = o.addComponent<ui::Image>();
    image.sprite = std::move(sprite);
    return image;
}

// The text first fills its parent. Callers that want margins call stretch again with insets, and
// those that want a fixed box call placeAt on the object.
ui::Text& label(engine::GameObject& parent, const std::string& name, const std::string& value, float size,
                glm::vec4 color = kWhite) {
    auto& o = parent.world().create(name, &parent);
    o.addComponent<ui::RectTransform>().stretch();
    auto& t = o.addComponent<ui::Text>();
    t.text = value;
    t.fontSize = size;
    t.color = color;
    t.bold = true;
    t.outline = true;
    return t;
}

}  // namespace

// A layer covers its whole parent, so a child anchored to the bottom middle of any layer under the
// content shares the coordinates that anchored() returns.
engine::GameObject& LevelMap::layer(engine::GameObject& parent, const std::string& name, bool blocks) {
    auto& o = world().create(name, &parent);
    o.addComponent<ui::RectTransform>().stretch();
    // Decorations that float over the markers must not swallow the taps meant for them.
    if (!blocks) o.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
    return o;
}

// Map points are laid out from the bottom middle of the content, which
// stretches to the view's width.
glm::vec2 LevelMap::anchored(glm::vec2 p) const { return {p.x - MapLayout::kWidth * 0.5f, p.y}; }

// Falls back region by region, so a list shorter than the map is fine: with two names given,
// region 2 (the third) becomes SUNSCORCH SANDS. An empty string in the list counts as a name and
// is shown as such. A negative region gets the first land's name.
std::string LevelMap::regionName(int region) const {
    if (region >= 0 && region < static_cast<int>(regionNames.size())) return regionNames[static_cast<std::size_t>(region)];
    return kLandNames[std::max(0, region) % kRegionKinds];
}

void LevelMap::build() {
    if (built_) return;
    // Set before the work starts, so a call that comes back here during the build, through attach
    // for one, returns at once instead of building a second map.
    built_ = true;
    // The code below takes level 1 for granted, for instance when it indexes markerArc by
    // standing_ - 1, so a count of zero or less becomes one.
    levelCount = std::max(1, levelCount);
    // Without a display the same objects are built, so picking and walking have their markers, but
    // sprites stay null, nothing is registered for culling and no ground is painted.
    drawsArt_ = !engine().options().device.headless;
    const std::string layoutPath = "LevelMap/Layout/" + std::to_string(levelCount);
    auto& resources = engine().resources();
    // The layout is kept under a path with the level count, so maps of the same length share one.
    // The loader captures a copy of the count and not this map, because it stays registered with
    // the resources and may outlast the map.
    if (!resources.has<const MapLayout>(layoutPath)) {
        const int count = levelCount;
        resources.add<const MapLayout>(layoutPath, [count] { return std::make_shared<const MapLayout>(MapLayout::make(count)); });
    }
    layout_ = resources.load<const MapLayout>(layoutPath);

    engine::World::BuildScope scope(world());
    engine::GameObject& root = gameObject();
    if (!root.getComponent<ui::RectTransform>()) root.addComponent<ui::RectTransform>().stretch();

    auto& viewport = world().create("Viewport", &root);
    viewport.addComponent<ui::RectTransform>().stretch();
    auto& view = viewport.addComponent<ui::ScrollView>();
    view.horizontal = false;
    view.vertical = true;
    // The map moves its content itself, through layout, so that presses land
    // where the markers are drawn; the view only keeps the position.
    view_ = view.ref<ui::ScrollView>();

    auto& content = world().create("Content", &viewport);
    auto& rt = content.addComponent<ui::RectTransform>();
    // Anchored to the viewport's bottom edge with the pivot at its own bottom middle: y = 0 is the
    // map's foot and heights grow upwards. The zero in sizeDelta.x makes the width follow the
    // view.
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 0.0f};
    rt.pivot = {0.5f, 0.0f};
    rt.sizeDelta = {0.0f, layout_->height};
    content_ = content.ref();

    buildGround(content);
    buildScenery(content);
    auto& highlights = layer(content, "Highlights", false);
    glow_ = picture(highlights, "Glow", drawsArt_ ? sprite(resources, Sprite::Glow) : nullptr, {0.5f, 0.0f}, {0, 0},
                    {190, 190}).gameObject().ref();
    auto& ripple = picture(highlights, "Ripple", drawsArt_ ? sprite(resources, Sprite::Ring) : nullptr, {0.5f, 0.0f},
                           {0, 0}, {120, 120});
    ripple.color = kGold;
    ripple_ = ripple.ref<ui::Image>();
    // The parent for everything attach creates. It has to exist before attach reaches its own
    // create call, which is why attach builds the map first.
    extras_ = layer(content, "Extras", true).ref();
    buildMarkers(content);
    cursor_ = picture(layer(content, "Cursor", false), "Ring", drawsArt_ ? sprite(resources, Sprite::Ring) : nullptr,
                      {0.5f, 0.0f}, {0, 0}, {150, 150}).gameObject().ref();
    cursor_->setActive(false);
    buildCharacter(content);
    buildConfirm(content);
    buildHud(root);

    // The order matters from here: the current level decides where the character stands, and that
    // gives both its place along the road and the first scroll position.
    current_ = currentLevel();
    standing_ = current_;
    // Levels count from 1 and markerArc from 0, so level 7 reads entry 6.
    arc_ = layout_->markerArc[static_cast<std::size_t>(standing_ - 1)];
    refresh();
    // Puts the character's marker 36% of the view's height above the bottom edge. With a view 1000
    // high and a marker at 2000 the scroll is 1640; a marker at 200 would give -160, which is
    // clamped to 0 so the view stops at the foot. std::clamp needs maxScroll() to be no less than
    // zero.
    scroll_ = std::clamp(layout_->marker(standing_).y - viewHeight() * 0.36f, 0.0f, maxScroll());
    applyScroll();
    animate(0.0f);
}

void LevelMap::buildGround(engine::GameObject& content) {
    auto& ground = layer(content, "Ground", true);
    const int bands = groundBandCount(*layout_);
    for (int i = 0; i < bands; ++i) {
        auto& band = world().create("Band" + std::to_string(i), &ground);
        auto& rt = band.addComponent<ui::RectTransform>();
        rt.anchorMin = {0.0f, 0.0f};
        rt.anchorMax = {1.0f, 0.0f};
        rt.pivot = {0.5f, 0.0f};
        rt.anchoredPosition = {0.0f, static_cast<float>(i) * kGroundBandHeight};
        rt.sizeDelta = {0.0f, kGroundBandHeight};
        auto& image = band.addComponent<ui::Image>();
        // The plain colour comes from the region at the band's middle, so a band that crosses a
        // border shows just one land's colour until its picture arrives.
        const float middle = (static_cast<float>(i) + 0.5f) * kGroundBandHeight;
        image.color = groundColour(MapLayout::kindOf(layout_->regionAt(middle)));
        ground_.push_back(image.ref<ui::Image>());
        cullWith(band, static_cast<float>(i) * kGroundBandHeight, static_cast<float>(i + 1) * kGroundBandHeight);
    }
    // painted_ and ground_ share one index, the band number counted from the foot, and the painter
    // is asked by the same number. Keep the two the same length.
    painted_.assign(static_cast<std::size_t>(bands), false);
}

void LevelMap::buildScenery(engine::GameObject& content) {
    auto& r = engine().resources();
    auto& scenery = layer(content, "Scenery", true);
    auto art = [&](Sprite s) { return drawsArt_ ? sprite(r, s) : nullptr; };
    for (const Prop& prop : layout_->props) {
        const Sprite s = propSprite(prop.kind);
        auto& o = world().create("Prop", &scenery);
        // prop.size is the height, and spriteAspect is height over width: a size of 120 with an
        // aspect of 1.5 gives a prop 80 wide. The pivot at the bottom middle stands the prop on
        // its foot point.
        placeAt(o, {0.5f, 0.0f}, anchored(prop.foot), {prop.size / spriteAspect(s), prop.size}, {0.5f, 0.0f});
        auto& image = o.addComponent<ui::RawImage>();
        image.texture = art(s);
        cullWith(o, prop.foot.y, prop.foot.y + prop.size);
        // u starts at 1 and runs by -1, so the left edge samples the picture's right side.
        if (prop.flipped) image.uvRect = {1.0f, 0.0f, -1.0f, 1.0f};  // mirrored, for variety
        // One rock sprite serves every land; the region under its foot picks the tint, warm for
        // desert and canyon, bluish for snow, and none elsewhere.
        if (prop.kind == PropKind::Rock) {
            const Region land = MapLayout::kindOf(layout_->regionAt(prop.foot.y));
            image.color = land == Region::Desert || land == Region::Canyon ? glm::vec4(1.0f, 0.80f, 0.62f, 1.0f)
                          : land == Region::Snow ? glm::vec4(0.90f, 0.95f, 1.0f, 1.0f) : kWhite;
        }
    }
    for (int region = 0; region < layout_->regionCount(); ++region) {
        const std::string name = regionName(region);
        auto& board = picture(scenery, "Sign" + std::to_string(region + 1), art(Sprite::Board), {0.5f, 0.0f},
                              anchored(layout_->signs[static_cast<std::size_t>(region)]), {250, 109}, {0.5f, 0.0f});
        auto& text = label(board.gameObject(), "Name", name, 20);
        text.gameObject().getComponent<ui::RectTransform>()->stretch(14, 34, 14, 8);
        const float foot = layout_->signs[static_cast<std::size_t>(region)].y;
        // 109 is the board's height from the picture call above. Change both together, or the
        // board is switched off at the wrong height.
        cullWith(board.gameObject(), foot, foot + 109.0f);
    }
    picture(scenery, "Summit", art(Sprite::Flag), {0.5f, 0.0f}, anchored(layout_->summit), {110, 165}, {0.5f, 0.0f});
    if (!title.empty()) {
        auto& banner = picture(scenery, "Title", art(Sprite::Ribbon), {0.5f, 0.0f}, anchored(layout_->title), {560, 140});
        auto& text = label(banner.gameObject(), "Text", title, 40);
        text.gameObject().getComponent<ui::RectTransform>()->stretch(60, 20, 60, 14);
    }
}

void LevelMap::buildMarkers(engine::GameObject& content) {
    auto& r = engine().resources();
    auto art = [&](Sprite s) { return drawsArt_ ? sprite(r, s) : nullptr; };
    auto& levels = layer(content, "Levels", true);
    levels_ = levels.ref();
    // Going up from level 1 is what puts level n at markers_[n - 1] and at the same place among
    // the children of "Levels".
    for (int level = 1; level <= levelCount; ++level) {
        Marker m;
        auto& o = world().create("Level" + std::to_string(level), &levels);
        m.object = o.ref();
        m.home = anchored(layout_->marker(level));
        placeAt(o, {0.5f, 0.0f}, m.home, {kMarkerSize, kMarkerSize});
        auto& image = o.addComponent<ui::Image>();
        image.sprite = art(Sprite::MarkerOpen);
        m.image = image.ref<ui::Image>();
        auto& button = o.addComponent<ui::Button>();
        button.navigable = false;  // the map moves its own highlight
        // The level is captured by value, since the loop variable moves on; each button keeps its
        // own number.
        button.onClick.bind("LevelMap", "markerClicked", [this, level] { markerClicked(level); });

        auto& number = label(o, "Number", std::to_string(level), 40);
        number.gameObject().getComponent<ui::RectTransform>()->stretch(0, 8, 0, 0);
        m.number = number.gameObject().ref();
        auto& lock = picture(o, "Lock", art(Sprite::Lock), {0.5f, 0.5f}, {0, 12}, {50, 50});
        m.lock = lock.gameObject().ref();
        // This second number hangs under the lock and not under the marker, so it goes with the
        // lock's object, while the large one above is held separately in m.number.
        auto& small = label(lock.gameObject(), "Number", std::to_string(level), 19, {0.93f, 0.94f, 0.97f, 1.0f});
        placeAt(small.gameObject(), {0.5f, 0.5f}, {0, -40}, {60, 24});
        // The side stars' centres lie 36 from the middle one, whose half width is 21 against their
        // 18, so neighbours overlap by 3. The row spans -54 to 54, inside the marker's 58 on
        // either side.
        const glm::vec3 slots[] = {{-36, -48, 36}, {0, -56, 42}, {36, -48, 36}};  // x, y, size
        for (int s = 0; s < 3; ++s) {
            auto& star = picture(o, "Star" + std::to_string(s + 1), art(Sprite::Star), {0.5f, 0.5f},
                                 {slots[s].x, slots[s].y}, glm::vec2(slots[s].z));
            m.stars.push_back(star.ref<ui::Image>());
        }
        o.addComponent<ui::CanvasGroup>();  // fades a marker as a whole, should a game want to
        // The span is a whole marker size each way from the centre, not half, because the stars
        // hang out of the square: the middle one reaches 56 + 21 = 77 below the centre, while the
        // square ends at 58.
        cullWith(o, m.home.y - kMarkerSize, m.home.y + kMarkerSize);
        markers_.push_back(std::move(m));
    }
}

void LevelMap::buildCharacter(engine::GameObject& content) {
    auto& r = engine().resources();
    auto art = [&](Sprite s) { return drawsArt_ ? sprite(r, s) : nullptr; };
    auto& holder = layer(content, "Characters", false);
    auto& character = world().create("Character", &holder);
    placeAt(character, {0.5f, 0.0f}, {0, 0}, {90, 90});
    character_ = character.ref();
    auto& shadow = picture(character, "Shadow", art(Sprite::Shadow), {0.5f, 0.5f}, {0, 30}, {58, 20});
    shadow.color.a = 0.55f;
    // The pin's pivot is its bottom middle, so its position is that of its tip, 34 above the
    // middle of the character's box.
    auto& pin = picture(character, "Pin", art(Sprite::Pin), {0.5f, 0.5f}, {0, 34}, {84, 105}, {0.5f, 0.0f});
    pin_ = pin.gameObject().ref();
    // A child of the pin, so it moves along with it. Its centre is 65.8 above the tip, and the
    // radius of 31, half of its side of 62, rounds the square picture into a circle.
    auto& face = picture(pin.gameObject(), "Picture", art(Sprite::Face), {0.5f, 0.0f}, {0, 65.8f}, {62, 62});
    face.cornerRadius = 31.0f;
    picture_ = face.ref<ui::Image>();
}

void LevelMap::buildConfirm(engine::GameObject& content) {
    auto& holder = layer(content, "Confirmation", true);
    auto& bubble = world().create("Play", &holder);
    // With the pivot at the bottom middle, the bubble's position is the point it stands on, and it
    // extends 78 upwards from there.
    placeAt(bubble, {0.5f, 0.0f}, {0, 0}, {176, 78}, {0.5f, 0.0f});
    auto& back = bubble.addComponent<ui::Image>();
    back.color = {0.16f, 0.66f, 0.26f, 1.0f};
    back.cornerRadius = 22.0f;
    auto& button = bubble.addComponent<ui::Button>();
    button.navigable = false;
    // The button calls the same confirm() that is open to other code, so both take one path.
    button.onClick.bind("LevelMap", "confirm", [this] { confirm(); });
    auto& rim = world().create("Rim", &bubble);
    rim.addComponent<ui::RectTransform>().stretch(4, 4, 4, 4);
    auto& shine = rim.addComponent<ui::Image>();
    shine.color = {1.0f, 1.0f, 1.0f, 0.14f};
    shine.cornerRadius = 18.0f;
    auto& caption = label(bubble, "Caption", "", 17, {0.90f, 1.0f, 0.90f, 1.0f});
    caption.gameObject().getComponent<ui::RectTransform>()->stretch(0, 44, 0, 6);
    confirmCaption_ = caption.ref<ui::Text>();
    auto& play = label(bubble, "Label", "PLAY \xE2\x96\xB6", 32);
    play.gameObject().getComponent<ui::RectTransform>()->stretch(0, 6, 0, 24);
    // Uses the bubble's own green and no outline, so that it reads as part of the bubble's lower
    // edge. A new colour for the bubble must be set here too.
    auto& tip = label(bubble, "Tip", "\xE2\x96\xBC", 26, {0.16f, 0.66f, 0.26f, 1.0f});
    tip.outline = false;
    placeAt(tip.gameObject(), {0.5f, 0.0f}, {0, -8}, {40, 30});
    confirm_ = bubble.ref();
    // The button starts hidden, as no level is selected yet; confirm_ is taken first so the map
    // can find it again.
    bubble.setActive(false);
}

void LevelMap::buildHud(engine::GameObject& root) {
    // With the label off, regionLabel_ and starsLabel_ stay empty Refs, so code that writes to
    // them has to check. The setting is read just here: changing it after the build neither adds
    // nor removes the panel.
    if (!showRegionLabel) return;
    // Built under the root and not under the content, so it stays in its corner while the map
    // scrolls.
    auto& hud = layer(root, "Hud", true);
    auto& panel = world().create("RegionLabel", &hud);
    placeAt(panel, {0.0f, 0.0f}, {16, 16}, {330, 78}, {0.0f, 0.0f});  // room for the longest land name
    auto& back = panel.addComponent<ui::Image>();
    back.color = {0.06f, 0.08f, 0.13f, 0.82f};
    back.cornerRadius = 18.0f;
    auto& region = label(panel, "Region", "", 22);
    region.alignment = ui::TextAlign::MiddleLeft;
    region.gameObject().getComponent<ui::RectTransform>()->stretch(18, 38, 12, 6);
    regionLabel_ = region.ref<ui::Text>();
    auto& stars = label(panel, "Stars", "", 22, kGold);
    stars.alignment = ui::TextAlign::MiddleLeft;
    stars.gameObject().getComponent<ui::RectTransform>()->stretch(18, 8, 12, 38);
    starsLabel_ = stars.ref<ui::Text>();
}

// Heights are in map units from the foot, bottom first. Without art the list stays empty, so
// nothing is switched off by scrolling.
void LevelMap::cullWith(engine::GameObject& object, float bottom, float top) {
    if (drawsArt_) culled_.push_back({object.ref(), bottom, top});
}

engine::GameObject& LevelMap::attach(const std::string& name, int level, glm::vec2 offset, glm::vec2 size) {
    // Lets a caller attach before the map has woken. The level is not checked here and must lie
    // between 1 and levelCount.
    build();
    auto& o = world().create(name, extras_.get());
    // The game's own objects stay active wherever they are: it may count them.
    placeAt(o, {0.5f, 0.0f}, anchored(layout_->marker(level)) + offset, size);
    return o;
}

// The ground is painted by the painter's worker, the bands in view first,
// then those the map scrolls towards; the map takes at most one new picture
// a frame (its upload is the frame's cost) and shows the land's colour until
// it has one. Bands painted for an earlier map are on the GPU already and
// are taken at once.
void LevelMap::wishGround() {
    const float view = viewHeight();
    const float middle = scroll_ + view * 0.5f;
    // An unchanged scroll keeps the last direction, so a map at rest goes on preferring the bands
    // ahead of its last movement.
    if (scroll_ != lastScroll_) scrollDirection_ = scroll_ > lastScroll_ ? 1.0f : -1.0f;
    lastScroll_ = scroll_;
    groundWish_.clear();
    for (int i = 0; i < static_cast<int>(ground_.size()); ++i) groundWish_.push_back(i);
    // The lower the cost, the sooner a band is wanted. Taking a million off puts each band in view
    // before those outside it, as long as distances on the map stay below that. Outside the view,
    // a band 600 ahead costs 600 and one 400 behind costs 800, so the farther one goes first.
    auto cost = [&](int i) {
        const float bottom = static_cast<float>(i) * kGroundBandHeight, top = bottom + kGroundBandHeight;
        const bool inView = top >= scroll_ && bottom <= scroll_ + view;
        if (inView) return std::abs((bottom + top) * 0.5f - middle) - 1.0e6f;
        const float centre = (bottom + top) * 0.5f;
        const bool ahead = (centre - middle) * scrollDirection_ > 0.0f;
        // Behind the view counts double: the map is scrolling away from it.
        return std::abs(centre - middle) * (ahead ? 1.0f : 2.0f);
    };
    // Stable, so bands of equal cost keep their ascending order and the list does not change
    // between frames without cause.
    std::stable_sort(groundWish_.begin(), groundWish_.end(), [&](int a, int b) { return cost(a) < cost(b); });
}

// Needs painter_ to be set and a picture that is not null; both callers check this first.
void LevelMap::showBand(int band, std::shared_ptr<render::Texture> picture) {
    if (ui::Image* image = ground_[static_cast<std::size_t>(band)].get()) {
        image->sprite = std::move(picture);
        // The plain land colour would tint the picture, so it is reset to white along with the
        // change of sprite.
        image->color = kWhite;
    }
    // Set even when the band's image is gone, so the band is not tried again on later frames.
    painted_[static_cast<std::size_t>(band)] = true;
    painter_->markShown(band);
}

void LevelMap::paintVisibleGround() {
    if (!drawsArt_ || ground_.empty()) return;
    if (!painter_) {
        const std::string path = "LevelMap/GroundPainter/" + std::to_string(levelCount);
        auto& resources = engine().resources();
        if (!resources.has<GroundPainter>(path)) {
            // The loader holds the layout itself, not the map, so the shared painter can go on
            // using it after this map is gone.
            auto layout = layout_;
            resources.add<GroundPainter>(path, [layout] { return std::make_shared<GroundPainter>(layout); });
        }
        painter_ = resources.load<GroundPainter>(path);
        // painter_ stays null, so the next call tries again and the bands keep their plain colour
        // until then.
        if (!painter_) return;
    }
    wishGround();
    painter_->want(groundWish_);
    bool tookNew = false;
    // Say bands 4, 5 and 3 are wanted, all new. If 4 is not ready it does not use up the frame's
    // turn; 5 is shown and takes it; 3 is passed over until a later frame. A band shown before is
    // still taken after that.
    for (int band : groundWish_) {
        if (painted_[static_cast<std::size_t>(band)]) continue;
        // Must be read before showBand, which marks the band as shown; asked afterwards, a new
        // picture could pass for a free one and the limit would not hold.
        const bool free = painter_->shownBefore(band);
        if (!free && tookNew) continue;
        auto picture = painter_->band(band);
        if (!picture) continue;
        showBand(band, std::move(picture));
        if (!free) tookNew = true;
    }
}

std::vector<int> LevelMap::bandsInView() const {
    std::vector<int> inView;
    for (int i = 0; i < static_cast<int>(ground_.size()); ++i) {
        const float bottom = static_cast<float>(i) * kGroundBandHeight;
        // Touching an edge counts as in view. This is the same test as in wishGround, and the two
        // should stay alike so that the bands waited for are the ones put first.
        if (bottom + kGroundBandHeight >= scroll_ && bottom <= scroll_ + viewHeight()) inView.push_back(i);
    }
    return inView;
}

// True as well when there are no bands in view, such as before the build.
bool LevelMap::groundInViewShown() const {
    for (int band : bandsInView())
        if (!painted_[static_cast<std::size_t>(band)]) return false;
    return true;
}

void LevelMap::finishGround() {
    if (!drawsArt_) return;
    // Comes first because it creates the painter and hands it the wishes for the present scroll
    // position; the wait below then covers just what is in view.
    paintVisibleGround();
    if (!painter_) return;
    const std::vector<int> inView = bandsInView();
    painter_->waitFor(inView);
    // Shows every picture that is ready, without the limit of one new picture a call. A band the
    // painter still has nothing for keeps its plain colour.
    for (int band : inView)
        if (!painted_[static_cast<std::size_t>(band)])
            if (auto picture = painter_->band(band)) showBand(band, std::move(picture));
}

int LevelMap::groundBandsShown() const {
    // Counts over the whole map, so bands that have scrolled out of view are included.
    return static_cast<int>(std::count(painted_.begin(), painted_.end(), true));
}

}  // namespace levelmap
