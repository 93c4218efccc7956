#pragma once
// The level map: a long scrolling landscape whose road climbs past one
// marker per level, a character who walks that road, and the player's stars
// on the markers. It builds itself under its object (which sits in a canvas)
// when it wakes, from the settings below.
//
// Input: dragging with the mouse or a finger scrolls, and a flick carries on
// for a moment; the mouse wheel, PageUp/PageDown (the shoulder buttons) and
// Home/End scroll too. The arrows (D-pad, left stick) move a highlight from
// open level to open level and Return (A) picks it; a tap picks a marker.
// While the map has the keys (nothing covers it) it keeps the menu focus off
// other buttons, so a key does one thing.
//
// Picking an open level raises levelSelected. With confirmation on, that
// first pick only selects the level and shows a play button over it; picking
// it again (or the button) confirms. A confirmed pick walks the character to
// the level and raises levelReached when it arrives, at once when it already
// stands there. A locked level shakes and raises lockedPicked, nothing more.
//
// The map knows no game rules: stars and locks come from its LevelStars, and
// a teleport asks the game's hook first.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/levelmap/LevelEvent.h"
#include "platform/levelmap/LevelStars.h"
#include "platform/levelmap/MapLayout.h"

namespace engine { class Engine; class GameObject; class Inspector; }
namespace render { struct Texture; }
namespace ui { class Image; class ScrollView; class Text; }

namespace levelmap {

class GroundPainter;

class LevelMap : public engine::Component {
    IR_COMPONENT(LevelMap)
public:
    static constexpr float kWalkSpeed = 480.0f;    // map units per second along the road
    static constexpr float kLongestWalk = 2.4f;    // seconds; longer walks go faster
    static constexpr float kFlickFriction = 3.2f;  // how fast a flick dies down, per second

    // The live map: the first active, enabled one.
    static LevelMap* find(engine::Engine& engine);
    // "LevelMap.characterLevel" and friends, for tools and scripts.
    static void registerFields(engine::Inspector& inspector, engine::Engine& engine);

    // Settings, read when the map builds.
    int levelCount = 50;
    bool confirmationEnabled = false;
    std::string title;                     // on the banner at the map's foot; empty: no banner
    std::vector<std::string> regionNames;  // the board at each region's start; empty: the lands' names
    bool showRegionLabel = true;           // the corner label with the region and the stars won

    LevelEvent levelSelected;
    LevelEvent levelReached;
    LevelEvent lockedPicked;
    // Asked with the level before the character teleports there; false stops it.
    std::function<bool(int level)> teleportHook;

    // Where progress comes from; without one every level but the first is locked.
    void setStars(std::shared_ptr<LevelStars> stars);
    LevelStars& stars() const { return *stars_; }
    // The picture in the character's token (the player's avatar); none: the map's own.
    void setCharacterPicture(std::shared_ptr<render::Texture> picture);

    // Builds the map under its object once; awake calls it.
    void build();
    bool built() const { return built_; }
    const MapLayout& layout() const { return *layout_; }
    // The "Levels" object: its children are the markers in level order.
    engine::GameObject* levels() const { return levels_.get(); }
    engine::GameObject* marker(int level) const;
    // An object that scrolls with the map, its centre at an offset from a level's marker.
    engine::GameObject& attach(const std::string& name, int level, glm::vec2 offset, glm::vec2 size);

    // The last level of the unbroken run of open levels from level 1.
    int currentLevel() const;
    // The level was won with that many stars (1 to 3), through the star store; the markers follow.
    void completeLevel(int level, int stars);
    // Waits for the ground in view to be painted and shows it (screenshots).
    void finishGround();
    // Ground bands showing their painted picture, not yet the plain colour.
    int groundBandsShown() const;
    // Every band in view shows its picture.
    bool groundInViewShown() const;

    // Reads every marker's stars and lock again.
    void refresh();
    // What a marker shows since the last refresh: its lock, and the stars on it (0 to 3).
    bool lockShown(int level) const;
    int starsShown(int level) const;

    // What a tap on a level's marker does.
    void pick(int level);
    // The play button: confirms the selected level.
    void confirm();
    int selectedLevel() const { return selected_; }
    int highlightedLevel() const { return highlight_; }
    void walkTo(int level);
    // False when the level is out of range or the hook stopped it.
    bool teleportTo(int level);
    // Where the character stands, or the level it walks to.
    int characterLevel() const { return walkTarget_ ? walkTarget_ : standing_; }
    bool walking() const { return walkTarget_ != 0; }
    glm::vec2 characterPosition() const;  // map units

    // Scrolling: how far the view's bottom edge stands above the map's foot.
    float scroll() const { return scroll_; }
    float maxScroll() const;
    void setScroll(float scroll);  // at once, clamped; stops any flick
    void scrollToLevel(int level, bool animate);
    float viewHeight() const;
    // The level's marker lies wholly inside the view.
    bool onScreen(int level) const;

    void awake() override;
    void update() override;

private:
    struct Marker {
        engine::Ref<engine::GameObject> object;
        engine::Ref<ui::Image> image;
        engine::Ref<engine::GameObject> number, lock;
        std::vector<engine::Ref<ui::Image>> stars;
        glm::vec2 home{0.0f};  // anchored position
        float shake = 0.0f;    // seconds left
        bool locked = false;   // as shown
        int won = 0;
    };

    // Building (LevelMapBuild.cpp).
    void buildGround(engine::GameObject& content);
    void buildScenery(engine::GameObject& content);
    void buildMarkers(engine::GameObject& content);
    void buildCharacter(engine::GameObject& content);
    void buildConfirm(engine::GameObject& content);
    void buildHud(engine::GameObject& root);
    engine::GameObject& layer(engine::GameObject& parent, const std::string& name, bool blocks);
    glm::vec2 anchored(glm::vec2 mapPoint) const;
    std::string regionName(int region) const;
    void paintVisibleGround();
    void wishGround();
    std::vector<int> bandsInView() const;
    void showBand(int band, std::shared_ptr<render::Texture> picture);

    // Input and scrolling (LevelMapInput.cpp).
    void followInput(float dt);
    void handleKeys(float dt);
    bool takesKeys() const;
    void stepHighlight(int direction);
    void keepInView(int level);
    void advanceScroll(float dt);
    void applyScroll();
    void cullOutOfView();

    // Progress, picking and the character (LevelMap.cpp).
    void markerClicked(int level);
    void go(int level);
    void advanceWalk(float dt);
    void animate(float dt);
    void refreshHud();
    bool valid(int level) const { return level >= 1 && level <= levelCount; }
    int shownStars(int level);

    std::shared_ptr<LevelStars> stars_ = std::make_shared<InMemoryLevelStars>();
    std::shared_ptr<const MapLayout> layout_;
    bool built_ = false;
    bool drawsArt_ = true;

    engine::Ref<ui::ScrollView> view_;
    engine::Ref<engine::GameObject> content_, levels_, extras_, glow_, cursor_, character_, pin_, confirm_;
    engine::Ref<ui::Image> picture_, ripple_;
    engine::Ref<ui::Text> confirmCaption_, regionLabel_, starsLabel_;
    std::vector<Marker> markers_;
    std::vector<engine::Ref<ui::Image>> ground_;
    std::vector<bool> painted_;
    std::shared_ptr<GroundPainter> painter_;
    // What the map draws switched off while far out of view, with the heights
    // it spans: drawing runs over every active object, seen or not.
    struct Culled {
        engine::Ref<engine::GameObject> object;
        float bottom, top;
    };
    std::vector<Culled> culled_;
    bool running_ = false;  // past the first frame
    void cullWith(engine::GameObject& object, float bottom, float top);
    std::vector<int> groundWish_;  // bands in the order the map wants them
    float lastScroll_ = 0.0f;
    float scrollDirection_ = 1.0f;  // up the map (+1) or down (-1), as last scrolled
    std::set<int> warned_;  // levels whose stored stars were out of range, already logged

    int selected_ = 0;
    int highlight_ = 0;
    int current_ = 1;

    // The character: where it stands, where it walks and whether a pick waits for it.
    int standing_ = 1;
    int walkTarget_ = 0;
    int reachOnArrival_ = 0;
    float arc_ = 0.0f;
    float walkSpeed_ = kWalkSpeed;
    float pop_ = 1.0f;  // 0 to 1 after a teleport

    // Scrolling.
    float scroll_ = 0.0f;
    float written_ = -1.0f;  // the view position the map wrote last
    bool dragging_ = false;
    float lastDragScroll_ = 0.0f;
    float velocity_ = 0.0f;  // map units per second, while dragging and after a flick
    bool flicking_ = false;
    bool hasTarget_ = false;
    float target_ = 0.0f;

    // Held arrows repeat.
    int heldDirection_ = 0;
    float heldFor_ = 0.0f;
    float nextRepeat_ = 0.0f;

    float clock_ = 0.0f;
};

}  // namespace levelmap
