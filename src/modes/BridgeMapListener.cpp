/*
 * Runs the career map: it counts how far the chosen fighter has come, places him on the map and
 * turns a reached level into the settings of the next bout. CheckUnlockedLevel is the hub; the
 * map, the pointer, the belts and the mystery boxes call it, and it leaves its result in
 * currentLevelNumber, which is shared with CareerProgress. The map's events lead to
 * OnLevelReached, which sets level and difficulty and opens the cards menu, while a teleport onto
 * the first locked level opens the unlock dialog instead. Whichever way the player leaves, the
 * next screen is created and the map's root destroyed.
 */
#include "modes/BridgeMapListener.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include "fight/BrawlixBridgeScript.h"
#include "menus/HeaderMenuListener.h"
#include "menus/MenuManager.h"
#include "modes/CareerProgress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Prefs.h"
#include "platform/fighting/Framework.h"
#include "platform/levelmap/LevelMap.h"
#include "platform/levelmap/LevelProgress.h"
#include "platform/render/Texture.h"
#include "platform/touch/TouchController.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "state/GameConstants.h"

std::shared_ptr<levelmap::LevelProgress> BridgeMapListener::mapProgressManager;
engine::Ref<BridgeMapListener> BridgeMapListener::Share;
// A reference to the slot CareerProgress owns, not a copy: a write through either name is seen
// through the other.
std::int32_t& BridgeMapListener::currentLevelNumber = CareerProgress::levelNumberSlot();
engine::Ref<PointNextLevel> PointNextLevel::Share;

namespace {

// Keys already reported as damaged in this run: a bad save is logged once, not every frame.
std::set<std::string>& reportedKeys() {
    static std::set<std::string> keys;
    return keys;
}

void reportOnce(engine::Engine& engine, const std::string& key, const std::string& line) {
    if (reportedKeys().insert(key).second) engine.log().warning(line);
}

// A belt button's name, the digit that ends its texture path, and the test for having earned it.
// The tests capture nothing, so they convert to plain function pointers and the table can be
// constexpr.
struct BeltRow {
    const char* name;
    int texture;
    bool (*earned)(int openLevels);
};

// Tested from the best belt down; the first row with the button's name whose level holds wins.
constexpr std::array<BeltRow, 6> kBelts{{
    {"Black", 2, [](int n) { return n >= 20; }},
    {"Red", 6, [](int n) { return n > 15; }},
    {"Orange", 5, [](int n) { return n > 11; }},
    {"Blue", 3, [](int n) { return n > 7; }},
    {"Green", 4, [](int n) { return n > 3; }},
    {"White", 1, [](int n) { return n > 0; }},
}};

}  // namespace

// ---------------------------------------------------------------------------
// The map menu

levelmap::LevelProgress& BridgeMapListener::progress(engine::Engine& engine) {
    // The store is tied to one engine's prefs. If another engine is passed in, it is built anew,
    // so stars are not read from or written to the former engine's save.
    if (!mapProgressManager || &mapProgressManager->prefs() != &engine.prefs())
        mapProgressManager = std::make_shared<levelmap::LevelProgress>(CareerProgress::store(engine));
    return *mapProgressManager;
}

bool BridgeMapListener::IsLevelLocked(std::int32_t number) {
    return progress(engine::Engine::current()).isLocked(number);
}

// Counts up from 0 and stops at the first locked level, so with 4 open and 5 locked the result is
// 4. An open level beyond a locked one would not be counted.
void BridgeMapListener::CheckUnlockedLevel() {
    // Levels 0 and 1 are never locked; with all fifty won, 51 is open too.
    for (std::int32_t n = 0; !IsLevelLocked(n); ++n) {
        // Stored before the bound is tested, so a finished career leaves 51 here, one more than
        // kLevelCount. Users of the number must allow for that.
        currentLevelNumber = n;
        if (n > kLevelCount) break;
    }
}

// Levels below 1 return false and leave out untouched. There is no upper limit: 46 and everything
// above it is Impossible.
bool BridgeMapListener::difficultyForLevel(std::int32_t level, fighting::Difficulty& out) {
    using fighting::Difficulty;
    if (level >= 1 && level <= 4) out = Difficulty::VeryEasy;
    else if (level >= 5 && level <= 10) out = Difficulty::Easy;
    // Level 20 closes the Normal stretch: the belt it earns is the last step before Hard.
    else if (level >= 11 && level <= 20) out = Difficulty::Normal;
    else if (level >= 21 && level <= 30) out = Difficulty::Hard;
    else if (level >= 31 && level <= 45) out = Difficulty::VeryHard;
    else if (level >= 46) out = Difficulty::Impossible;
    else return false;
    return true;
}

// With 16 levels open, "Red" gives texture 6; with 15 it gives false and texture keeps the
// caller's value. The name must match exactly, including case.
bool BridgeMapListener::beltForButton(const std::string& name, std::int32_t openLevels, std::int32_t& texture) {
    for (const BeltRow& row : kBelts)
        if (name == row.name && row.earned(openLevels)) {
            texture = row.texture;
            return true;
        }
    return false;
}

void BridgeMapListener::awake() {
    Share = ref<BridgeMapListener>();
    // Comes before the count below: stars are kept per fighter, so counting first could use those
    // of the fighter chosen earlier.
    CareerProgress::followCurrentFighter();
    progress(engine());

    engine::setActive(arrow, GameConstants::ArrowCheck);

    BrawlixBridgeScript::state = BrawlixBridgeScript::MenuState::MAP_MENU;
    auto* bridge = BrawlixBridgeScript::instance();
    if (bridge) {
        bridge->setCameraToInitialPosition();
        engine::setActive(bridge->HeaderMenu, true);
    }
    engine().service<fighting::Framework>().stopMusic();
    if (auto* header = HeaderMenuListener::find()) header->updateCoins();
    // The touch controls are kept in CFButtons as they are hidden, so they can be switched on
    // again without another search by tag.
    if (auto* controls = world().findWithTag(touch::TouchController::kTag)) {
        GameConstants::CFButtons = controls->ref();
        controls->setActive(false);
    }
    if (auto* header = HeaderMenuListener::Share.get()) {
        engine::setActive(header->Youtube, false);
        engine::setActive(header->back, true);
    }

    if (auto* belt = playerBelt.get())
        belt->sprite = engine().resources().load<render::Texture>("Textures/Belt/Belt0" + std::to_string(number));

    // Must precede the placing below, which reads currentLevelNumber. The clamp there turns 0 into
    // 1, and the 51 of a finished career into the map's last level.
    CheckUnlockedLevel();
    if (auto* m = map.get()) {
        m->setStars(mapProgressManager);
        // The fighter stands on the level to play next, in view.
        const int here = std::clamp(currentLevelNumber, 1, m->levelCount);
        m->teleportTo(here);
        m->scrollToLevel(here, false);
        // Set after the opening teleportTo, so placing the fighter does not go through onTeleport
        // and cannot bring up the unlock dialog.
        m->teleportHook = [this](int level) { return onTeleport(level); };
    }
}

// The handles are kept because onDisable needs them to unsubscribe. Both callbacks hold this, so
// they must not stay registered once the menu is gone.
void BridgeMapListener::onEnable() {
    auto* m = map.get();
    if (!m) return;
    selectedHandle_ = m->levelSelected.add([this](int level) { OnLevelSelected(level); });
    reachedHandle_ = m->levelReached.add([this](int level) { OnLevelReached(level); });
}

void BridgeMapListener::onDisable() {
    auto* m = map.get();
    if (!m) return;
    m->levelSelected.remove(selectedHandle_);
    m->levelReached.remove(reachedHandle_);
}

// Merely notes the choice, and just when the map asks for confirmation; the bout is set up in
// OnLevelReached.
void BridgeMapListener::OnLevelSelected(int level) {
    if (auto* m = map.get(); m && m->confirmationEnabled) SelectedLevelNumber = level;
}

// Level and difficulty are fixed before the cards menu is created, so whatever follows finds them
// in place. A level without a difficulty row still goes ahead with the previous setting.
void BridgeMapListener::OnLevelReached(int level) {
    GameConstants::MapLevelNo = level;
    auto& fw = engine().service<fighting::Framework>();
    fighting::Difficulty difficulty{};
    if (difficultyForLevel(level, difficulty)) fw.setDifficulty(difficulty);
    else engine().log().warning("Career map: no difficulty for level " + std::to_string(level) + "; the last one stays");

    if (level >= 41 && GameConstants::MaximumLevelPlayed < level) {
        GameConstants::MaximumLevelPlayed = level;
        engine().analytics().customEvent("LevelNumber", {{"levelHigh", std::int64_t{level}}});
    } else if (GameConstants::initialMaximumLevelPlayed < level) {
        // Below level 41 this mark decides: with it at 12, reaching 13 raises it and sends an
        // event, while a replay of 9 sends nothing.
        GameConstants::initialMaximumLevelPlayed = level;
        engine().analytics().customEvent("LevelNumber", {{"level", std::int64_t{level}}});
    }

    MenuManager::state = MenuManager::MenuState::UNLOCK_CARD_MENU;
    if (!world().instantiate("SubMenus/CardsMenu")) {
        engine().log().error("Career map: no cards menu to open; staying on the map");
        return;
    }
    // The map goes only once the cards menu exists; if creating that fails, the return above
    // leaves the player a screen to act on.
    world().destroy(gameObject().root());
}

void BridgeMapListener::Back() {
    MenuManager::state = MenuManager::MenuState::MAIN_MENU;
    world().instantiate("Menus/MainMenu");
    world().destroy(gameObject().root());
}

// An unearned belt leaves number as it was, so the current picture is simply loaded again. With 8
// levels open, "Blue" sets number to 3 and shows Belt03; with 7 open nothing changes.
void BridgeMapListener::changeBelt(engine::GameObject& beltColour) {
    CheckUnlockedLevel();
    std::int32_t texture = number;
    if (beltForButton(beltColour.name(), currentLevelNumber, texture)) number = texture;
    auto picture = engine().resources().load<render::Texture>("Textures/Belt/Belt0" + std::to_string(number));
    if (auto* belt = playerBelt.get()) belt->sprite = picture;
}

// If level 8 is the first locked one, a jump to 8 finds 7 open and 8 locked: the dialog replaces
// the map and false is returned. A jump to 9 finds 8 locked and returns true, as does one to any
// open level.
bool BridgeMapListener::onTeleport(int level) {
    // Straight onto the first locked level: that is buying it early.
    if (level < 2 || IsLevelLocked(level - 1) || !IsLevelLocked(level)) return true;
    engine().log().info("Career map: teleport to locked level " + std::to_string(level) + "; offering to unlock it");
    world().instantiate("SubMenus/UnlockLevelDialog");
    world().destroy(gameObject().root());
    return false;
}

// Clears the statics that would otherwise carry over into another run, including the record of
// damaged keys, so these are logged afresh. It also gives CareerProgress a callback to the count,
// which it can then refresh without calling this class by name.
void BridgeMapListener::resetRunState() {
    mapProgressManager.reset();
    Share.reset();
    PointNextLevel::Share.reset();
    reportedKeys().clear();
    levelmap::LevelProgress::forgetReported();
    CareerProgress::recount = [] { CheckUnlockedLevel(); };
}

// ---------------------------------------------------------------------------
// The next-level pointer

void PointNextLevel::awake() {
    Share = ref<PointNextLevel>();
    PointNextPointer();
}

// Recounts first, since the pointer may wake before the map menu has done so. When no locked level
// is left, or the marker list is missing or too short, the pointer stays where it is.
void PointNextLevel::PointNextPointer() {
    BridgeMapListener::CheckUnlockedLevel();
    const int index = BridgeMapListener::currentLevelNumber;
    auto* levels = Levels.get();
    if (index >= BridgeMapListener::kLevelCount || !levels) return;
    const auto& markers = levels->children();
    if (index < 0 || index >= static_cast<int>(markers.size())) return;
    // The children count from 0 and levels from 1, so the highest open level is also the index of
    // the next marker: with 4 open, index 4 is the fifth marker, level 5. This needs the markers
    // to be in level order.
    engine::GameObject* marker = markers[static_cast<std::size_t>(index)].get();
    NextLockLevel = marker->ref();
    auto* from = marker->getComponent<ui::RectTransform>();
    auto* to = gameObject().getComponent<ui::RectTransform>();
    // The offset is 48 units left and 64 up from the marker (-3 and 4 steps of 16). Both positions
    // are anchored ones, so they agree only if marker and pointer share the same anchoring and
    // parent space.
    if (from && to) to->anchoredPosition = from->anchoredPosition + glm::vec2(-3.0f, 4.0f) * kOffsetUnit;
}

// ---------------------------------------------------------------------------
// Mystery boxes

std::string LevelSpriteEditor::flagKey(const std::string& markerName) {
    int box = 0;
    const char* end = markerName.data() + markerName.size();
    // The whole name has to be digits, with an optional minus: "7" and "07" both give Box_7, while
    // "7a", an empty name or a number too big for int give Box_0.
    const auto [ptr, ec] = std::from_chars(markerName.data(), end, box);
    // A name that is no number counts as box 0, as a plain integer read of it would.
    if (ec != std::errc() || ptr != end) box = 0;
    return "Box_" + std::to_string(box);
}

// A missing key is the normal state of an unopened box and is not logged. A value of another type,
// or a number other than 0 and 1, is reported once per key and also counts as closed.
bool LevelSpriteEditor::isOpened(engine::Engine& engine, const std::string& markerName) {
    const std::string key = flagKey(markerName);
    const auto value = engine.prefs().find(key);
    if (!value) return false;
    const auto* flag = std::get_if<std::int32_t>(&*value);
    if (!flag || (*flag != 0 && *flag != 1)) {
        reportOnce(engine, key, "Career map: " + key + " holds " + engine::prefValueText(*value) +
                                    ", not 0 or 1; the box stays closed");
        return false;
    }
    return *flag == 1;
}

// An opened box removes itself when the map is built, so it cannot be opened a second time.
void LevelSpriteEditor::awake() {
    BridgeMapListener::CheckUnlockedLevel();
    if (isOpened(engine(), gameObject().name())) world().destroy(&gameObject());
}

// The flag goes under the key that isOpened reads, both built by flagKey from the object's name.
// Changing one side alone would bring opened boxes back.
void LevelSpriteEditor::unlockMagicBox() {
    world().instantiate("Menus/MagicMenu");
    const std::string key = flagKey(gameObject().name());
    engine().log().info("Career map: mystery box " + gameObject().name() + " opened (" + key + ")");
    GameConstants::unlockItem(key);
    world().destroy(&gameObject());
}

// ---------------------------------------------------------------------------
// Fields for scripts

void BridgeMapListener::registerFields(engine::Inspector& in) {
    using engine::Inspector;
    in.add("BridgeMapListener.currentLevelNumber", [] { return Inspector::of(currentLevelNumber); });
    in.add("BridgeMapListener.Share", [] { return Inspector::of(Share ? "BridgeMapListener" : "none"); });
    in.add("BridgeMapListener.mapProgressManager",
           [] { return Inspector::of(mapProgressManager ? "LevelProgress" : "none"); });
    in.add("BridgeMapListener.playerNumber", [] { return Inspector::of(levelmap::LevelProgress::playerNumber); });
    // Wraps a getter so that it reads the map alive at the moment of the query, or gives "none"
    // when there is none. The inner lambda copies get because it outlives this call.
    auto field = [&](const std::string& name, std::function<engine::InspectedValue(BridgeMapListener&)> get) {
        in.add("BridgeMapListener.Share." + name, [get] {
            auto* m = Share.get();
            return m ? get(*m) : Inspector::of("none");
        });
    };
    field("SelectedLevelNumber", [](auto& m) { return Inspector::of(m.SelectedLevelNumber); });
    field("number", [](auto& m) { return Inspector::of(m.number); });
    field("arrow", [](auto& m) { return Inspector::of(m.arrow && m.arrow->activeSelf() ? "shown" : "hidden"); });
    field("playerBelt", [](auto& m) {
        auto* belt = m.playerBelt.get();
        return Inspector::of(belt && belt->sprite ? belt->sprite->name : std::string("none"));
    });
    // Where the pointer points: the level of its marker (the marker's name is "Level" + number).
    in.add("PointNextLevel.Share", [] { return Inspector::of(PointNextLevel::Share ? "PointNextLevel" : "none"); });
    in.add("PointNextLevel.Share.NextLockLevel", [] {
        auto* p = PointNextLevel::Share.get();
        auto* marker = p ? p->NextLockLevel.get() : nullptr;
        return Inspector::of(marker ? marker->name() : std::string("none"));
    });
    // Counted in the current world at each query, so the figure falls as boxes are opened and
    // destroyed.
    in.add("LevelSpriteEditor.count", [] {
        return Inspector::of(static_cast<int>(engine::Engine::current().world().findComponents<LevelSpriteEditor>().size()));
    });
}
