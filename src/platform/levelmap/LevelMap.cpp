/*
 * Drives the level map: it shows each level's lock and stars, turns picks into selecting,
 * confirming and walking, and animates everything once per frame. The star store decides what is
 * locked; refresh() copies its answers into the markers and current_, which the drawing then uses.
 * A pick leads through confirm() or directly to go() and walkTo(), and advanceWalk() moves arc_
 * along the road until the target is reached. Levels count from 1, so 0 stands for none in
 * selected_, highlight_, walkTarget_ and reachOnArrival_.
 */
#include "platform/levelmap/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/levelmap/MapArt.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace levelmap {

namespace {

constexpr float kShakeSeconds = 0.4f;
constexpr float kPopSeconds = 0.35f;

// A null object or one without a RectTransform is skipped, so animate() can pass on whatever its
// references give it.
void moveTo(engine::GameObject* o, glm::vec2 position) {
    if (!o) return;
    if (auto* rt = o->getComponent<ui::RectTransform>()) rt->anchoredPosition = position;
}

void resize(engine::GameObject* o, glm::vec2 size) {
    if (!o) return;
    if (auto* rt = o->getComponent<ui::RectTransform>()) rt->sizeDelta = size;
}

}  // namespace

// The first map that is active and enabled, or null when there is none.
LevelMap* LevelMap::find(engine::Engine& engine) {
    for (LevelMap* map : engine.world().findComponents<LevelMap>())
        if (map->isActiveAndEnabled()) return map;
    return nullptr;
}

void LevelMap::registerFields(engine::Inspector& in, engine::Engine& engine) {
    using engine::Inspector;
    auto field = [&](const char* name, std::function<engine::InspectedValue(LevelMap&)> read, engine::InspectedValue none) {
        // The map is looked up again at each read instead of being captured, so a field outlives
        // any one map and gives its none value while no map is active. The engine is held by
        // reference and must outlive the fields.
        in.add(std::string("LevelMap.") + name, [&engine, read, none] {
            LevelMap* map = find(engine);
            return map ? read(*map) : none;
        });
    };
    field("characterLevel", [](LevelMap& m) { return Inspector::of(m.characterLevel()); }, Inspector::of(0));
    field("walking", [](LevelMap& m) { return Inspector::of(m.walking()); }, Inspector::of(false));
    field("selectedLevel", [](LevelMap& m) { return Inspector::of(m.selectedLevel()); }, Inspector::of(0));
    field("highlightedLevel", [](LevelMap& m) { return Inspector::of(m.highlightedLevel()); }, Inspector::of(0));
    field("currentLevel", [](LevelMap& m) { return Inspector::of(m.currentLevel()); }, Inspector::of(0));
    // The lowest and the highest level whose marker is wholly in view: where the map is scrolled to.
    field("lowestLevelInView", [](LevelMap& m) {
        for (int level = 1; level <= m.levelCount; ++level)
            if (m.onScreen(level)) return Inspector::of(level);
        return Inspector::of(0);
    }, Inspector::of(0));
    field("highestLevelInView", [](LevelMap& m) {
        for (int level = m.levelCount; level >= 1; --level)
            if (m.onScreen(level)) return Inspector::of(level);
        return Inspector::of(0);
    }, Inspector::of(0));
    field("confirmationEnabled", [](LevelMap& m) { return Inspector::of(m.confirmationEnabled); }, Inspector::of(false));
}

void LevelMap::awake() {
    auto& inspector = engine().service<engine::Inspector>();
    // One registration serves all maps, as the fields look up the active one themselves; the first
    // field's name stands for the whole set.
    if (!inspector.all().count("LevelMap.characterLevel")) registerFields(inspector, engine());
    build();
}

void LevelMap::setStars(std::shared_ptr<LevelStars> stars) {
    // A null store is replaced by one in memory, so the code below can use stars_ without a check.
    stars_ = stars ? std::move(stars) : std::make_shared<InMemoryLevelStars>();
    if (built_) refresh();
}

void LevelMap::setCharacterPicture(std::shared_ptr<render::Texture> picture) {
    // Null brings back the drawn face, or no sprite at all when the map doesn't draw its own art.
    if (ui::Image* image = picture_.get())
        image->sprite = picture ? std::move(picture) : (drawsArt_ ? sprite(engine().resources(), Sprite::Face) : nullptr);
}

engine::GameObject* LevelMap::marker(int level) const {
    return valid(level) && static_cast<std::size_t>(level) <= markers_.size()
               ? markers_[static_cast<std::size_t>(level - 1)].object.get()
               : nullptr;
}

// ---- progress ----------------------------------------------------------------

int LevelMap::currentLevel() const {
    // Stops before the first locked level, whatever lies beyond: with 1 to 3 open, 4 locked and 5
    // open, the result is 3. Level 1 is the answer even if the store calls it locked.
    int level = 1;
    while (level < levelCount && !stars_->isLocked(level + 1)) ++level;
    return level;
}

// Stored stars outside 0 to 3 are shown clamped, and logged once.
int LevelMap::shownStars(int level) {
    const int stored = stars_->stars(level);
    const int shown = std::clamp(stored, 0, 3);
    // insert() reports true only the first time a level goes in, which keeps the log to one line
    // per level although refresh() asks again and again. A stored 5 shows as 3.
    if (shown != stored && warned_.insert(level).second)
        engine().log().warning("Level map: level " + std::to_string(level) + " has " + std::to_string(stored) +
                               " stars stored; showing " + std::to_string(shown));
    return shown;
}

void LevelMap::completeLevel(int level, int stars) {
    if (!valid(level) || stars < 1 || stars > 3) {
        engine().log().warning("Level map: cannot complete level " + std::to_string(level) + " with " +
                               std::to_string(stars) + " stars");
        return;
    }
    stars_->complete(level, stars);
    // Goes over all markers, not just this one, because finishing a level can change what the
    // store says about others.
    refresh();
}

void LevelMap::refresh() {
    if (!built_) return;
    auto& r = engine().resources();
    for (int level = 1; level <= static_cast<int>(markers_.size()); ++level) {
        Marker& m = markers_[static_cast<std::size_t>(level - 1)];
        const bool locked = stars_->isLocked(level);
        // A locked level's stars aren't asked for, so odd stored values behind a lock are neither
        // shown nor logged.
        const int won = locked ? 0 : shownStars(level);
        m.locked = locked;
        m.won = won;
        if (ui::Image* image = m.image.get())
            image->sprite = drawsArt_ ? sprite(r, locked ? Sprite::MarkerLocked : won > 0 ? Sprite::MarkerWon : Sprite::MarkerOpen)
                                      : nullptr;
        engine::setActive(m.number, !locked);
        engine::setActive(m.lock, locked);
        for (int s = 0; s < 3; ++s) {
            ui::Image* star = m.stars[static_cast<std::size_t>(s)].get();
            if (!star) continue;
            // All three places appear once anything is won: 2 stars show as two full and one
            // empty, while 0 hides the row.
            star->gameObject().setActive(won > 0);
            star->sprite = drawsArt_ ? sprite(r, s < won ? Sprite::Star : Sprite::StarEmpty) : nullptr;
        }
    }
    current_ = currentLevel();
    // A level can become locked again when setStars() swaps the store; a selection kept on it
    // could still be confirmed.
    if (selected_ && stars_->isLocked(selected_)) selected_ = 0;
    refreshHud();
}

bool LevelMap::lockShown(int level) const {
    return built_ && valid(level) && markers_[static_cast<std::size_t>(level - 1)].locked;
}

int LevelMap::starsShown(int level) const { return built_ && valid(level) ? markers_[static_cast<std::size_t>(level - 1)].won : 0; }

void LevelMap::refreshHud() {
    int won = 0;
    // Clamps by itself instead of calling shownStars(), so the total never logs. Stored values of
    // 3 and 5 count as 6.
    for (int level = 1; level <= levelCount; ++level)
        if (!stars_->isLocked(level)) won += std::clamp(stars_->stars(level), 0, 3);
    if (ui::Text* t = starsLabel_.get())
        t->text = "\xE2\x98\x85 " + std::to_string(won) + " / " + std::to_string(3 * levelCount);
}

// ---- picking -------------------------------------------------------------------

void LevelMap::markerClicked(int level) {
    highlight_ = 0;  // the pointer takes over from the keys
    pick(level);
}

void LevelMap::pick(int level) {
    if (!built_ || !valid(level)) return;
    if (stars_->isLocked(level)) {
        // Sets the full time again on each pick, so picking during a shake restarts it; animate()
        // counts it down.
        markers_[static_cast<std::size_t>(level - 1)].shake = kShakeSeconds;
        lockedPicked.fire(level);
        return;
    }
    if (confirmationEnabled) {
        // With confirmation on, the first pick only selects and a second pick of the same level
        // confirms. Picking another level moves the selection there.
        if (selected_ == level) {
            confirm();
            return;
        }
        selected_ = level;
        keepInView(level);
        levelSelected.fire(level);
        return;
    }
    levelSelected.fire(level);
    go(level);
}

void LevelMap::confirm() {
    const int level = selected_;
    if (!level) return;
    // Cleared before go(), which may fire levelReached at once, so listeners find nothing selected
    // any more.
    selected_ = 0;
    go(level);
}

void LevelMap::go(int level) {
    // standing_ keeps the last level stood on during a walk, so it says where the character is
    // only when it isn't walking.
    if (!walking() && standing_ == level) {
        levelReached.fire(level);
        return;
    }
    walkTo(level);
    // Must follow walkTo(), which resets this to 0. It is what makes the arrival fire
    // levelReached; a walk started by walkTo() alone ends silently.
    reachOnArrival_ = level;
}

// ---- the character ---------------------------------------------------------------

void LevelMap::walkTo(int level) {
    if (!valid(level) || !built_) return;
    reachOnArrival_ = 0;
    const float to = layout_->markerArc[static_cast<std::size_t>(level - 1)];
    if (!walking() && standing_ == level) return;
    walkTarget_ = level;
    // Long ways are walked faster so that none takes longer than kLongestWalk seconds: if that
    // were 2, a way of 1000 units would need a speed of at least 500. The way is measured from
    // arc_, so a walk can be redirected midway.
    walkSpeed_ = std::max(kWalkSpeed, std::abs(to - arc_) / kLongestWalk);
}

bool LevelMap::teleportTo(int level) {
    if (!valid(level) || !built_) return false;
    // Asked before anything changes, so a refusal leaves walk, selection and position as they
    // were. Without a hook the teleport goes ahead.
    if (teleportHook && !teleportHook(level)) return false;
    walkTarget_ = 0;
    reachOnArrival_ = 0;
    selected_ = 0;
    standing_ = level;
    arc_ = layout_->markerArc[static_cast<std::size_t>(level - 1)];
    // Restarts the pop-up that animate() plays over kPopSeconds.
    pop_ = 0.0f;
    keepInView(level);
    return true;
}

glm::vec2 LevelMap::characterPosition() const { return layout_ ? layout_->pointAt(arc_) : glm::vec2(0.0f); }

void LevelMap::advanceWalk(float dt) {
    if (!walking()) return;
    const int target = walkTarget_;
    const float to = layout_->markerArc[static_cast<std::size_t>(target - 1)];
    const float step = walkSpeed_ * dt;
    // Snaps to the target once a step would reach or pass it, or the character would swing back
    // and forth around it. From 95 to 100 with a step of 8 it lands on 100.
    if (std::abs(to - arc_) <= step) {
        arc_ = to;
        standing_ = target;
        walkTarget_ = 0;
        // The walk's state is settled before the event fires, so a listener that starts another
        // walk doesn't have it wiped out afterwards.
        const bool reach = reachOnArrival_ == target;
        reachOnArrival_ = 0;
        if (reach) levelReached.fire(target);
        return;
    }
    arc_ += to > arc_ ? step : -step;
}

// ---- the frame ---------------------------------------------------------------------

void LevelMap::update() {
    const float dt = engine().time().unscaledDeltaTime();
    clock_ += dt;
    running_ = true;
    followInput(dt);
    handleKeys(dt);
    // Comes before animate(), which places the character from arc_; the other way round it would
    // be drawn one frame behind.
    advanceWalk(dt);
    advanceScroll(dt);
    applyScroll();
    animate(dt);
    paintVisibleGround();
}

void LevelMap::animate(float dt) {
    // Locked markers shake when picked; the current one breathes in its glow.
    for (int level = 1; level <= static_cast<int>(markers_.size()); ++level) {
        Marker& m = markers_[static_cast<std::size_t>(level - 1)];
        m.shake = std::max(0.0f, m.shake - dt);
        glm::vec2 at = m.home;
        // The swing shrinks with the time left, from up to 9 units to nothing: with 0.2 seconds
        // left it is at most 4.5. It is added to the home position each frame, so the marker ends
        // exactly where it began.
        if (m.shake > 0.0f) at.x += std::sin(m.shake * 60.0f) * 9.0f * (m.shake / kShakeSeconds);
        moveTo(m.object.get(), at);
        // The current marker swells and shrinks by 5 percent, from 110.2 to 121.8. The others get
        // 116 each frame, which also resets a marker that has just stopped being current.
        const float size = level == current_ ? 116.0f * (1.0f + 0.05f * std::sin(clock_ * 4.0f)) : 116.0f;
        resize(m.object.get(), glm::vec2(size));
    }
    const glm::vec2 currentAt = anchored(layout_->marker(current_));
    moveTo(glow_.get(), currentAt);
    resize(glow_.get(), glm::vec2(210.0f + 22.0f * std::sin(clock_ * 4.0f)));
    // A ring that keeps spreading out from the current level and fading.
    if (ui::Image* ripple = ripple_.get()) {
        // Runs from 0 to 1 every 1.4 seconds. Halfway the ring is 173 wide with an alpha of 0.225;
        // at the end it has faded out, which hides the jump back to its small size.
        const float t = std::fmod(clock_, 1.4f) / 1.4f;
        moveTo(&ripple->gameObject(), currentAt);
        resize(&ripple->gameObject(), glm::vec2(118.0f + 110.0f * t));
        ripple->color.a = 0.9f * (1.0f - t) * (1.0f - t);
    }

    if (engine::GameObject* ring = cursor_.get()) {
        ring->setActive(highlight_ != 0);
        if (highlight_) {
            moveTo(ring, anchored(layout_->marker(highlight_)));
            resize(ring, glm::vec2(146.0f + 8.0f * std::sin(clock_ * 6.0f)));
        }
    }

    // The character bobs as it walks and pops up where it teleports to.
    pop_ = std::min(1.0f, pop_ + dt / kPopSeconds);
    moveTo(character_.get(), anchored(characterPosition()));
    // The absolute value makes the walk a row of upward hops of up to 12 units; standing still,
    // the pin sways gently by 2 either way.
    const float hop = walking() ? std::abs(std::sin(clock_ * 11.0f)) * 12.0f : 2.0f * std::sin(clock_ * 2.5f);
    moveTo(pin_.get(), {0.0f, 34.0f + hop});
    // Grows from 0.3, overshoots to about 1.23 when pop_ is near 0.75 and is back at 1.1 just
    // before it settles on 1.
    const float popScale = pop_ < 1.0f ? 0.3f + 0.8f * std::sin(pop_ * 2.1f) / std::sin(2.1f) : 1.0f;
    resize(pin_.get(), glm::vec2(84.0f, 105.0f) * popScale);

    if (engine::GameObject* bubble = confirm_.get()) {
        bubble->setActive(selected_ != 0);
        if (selected_) {
            const bool characterThere = !walking() && standing_ == selected_;
            // Sits 80 units higher when the character stands on the selected level, to leave room
            // for its pin.
            const glm::vec2 at = anchored(layout_->marker(selected_)) + glm::vec2(0.0f, characterThere ? 158.0f : 78.0f);
            moveTo(bubble, at + glm::vec2(0.0f, 4.0f * std::sin(clock_ * 3.0f)));
            if (ui::Text* caption = confirmCaption_.get()) caption->text = "LEVEL " + std::to_string(selected_);
        }
    }

    // Names the region at the middle of the view, so the label changes when a border passes that
    // height.
    if (ui::Text* region = regionLabel_.get()) region->text = regionName(layout_->regionAt(scroll_ + viewHeight() * 0.5f));
}

}  // namespace levelmap
