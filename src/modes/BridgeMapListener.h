#pragma once
// The career map menu ("Menus/MapMenu"): fifty levels on the level map, each
// a bout against a computer opponent that grows harder with the level. A
// level opens once the one before it has a star; each fighter has its own
// stars. The menu sets whose progress the map shows, points at the next
// locked level, offers the belts the progress has earned and, when a level
// is reached, fixes the level and the opponent's difficulty and hands over to
// the cards menu.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/fighting/Difficulty.h"
#include "platform/levelmap/LevelProgress.h"

namespace engine { class Engine; class GameObject; class Inspector; class Prefs; }
namespace levelmap { class LevelMap; }
namespace ui { class Image; }

class BridgeMapListener : public engine::Component {
    IR_COMPONENT(BridgeMapListener)
public:
    static constexpr int kLevelCount = 50;

    // The level progress store, made once per run: the stars the map shows
    // and the after-battle screen writes, for the fighter now chosen. It reads
    // a damaged save safely (see LevelProgress).
    static std::shared_ptr<levelmap::LevelProgress> mapProgressManager;
    static engine::Ref<BridgeMapListener> Share;
    // The highest open level, as CheckUnlockedLevel last counted it.
    static std::int32_t& currentLevelNumber;

    static levelmap::LevelProgress& progress(engine::Engine& engine);
    static void CheckUnlockedLevel();
    static bool IsLevelLocked(std::int32_t number);
    // The computer opponent's level for a career level; none for a level no
    // row covers (the difficulty set before stays).
    static bool difficultyForLevel(std::int32_t level, fighting::Difficulty& out);
    // The belt texture a belt button gives with that many levels open; false when it gives none.
    static bool beltForButton(const std::string& name, std::int32_t openLevels, std::int32_t& texture);
    static void registerFields(engine::Inspector& inspector);
    static void resetRunState();

    std::int32_t SelectedLevelNumber = 0;
    engine::Ref<ui::Image> playerBelt;
    std::int32_t number = 1;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<levelmap::LevelMap> map;

    void OnLevelSelected(int level);
    void OnLevelReached(int level);
    void Back();
    void changeBelt(engine::GameObject& beltColour);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool onTeleport(int level);
    int selectedHandle_ = 0;
    int reachedHandle_ = 0;
};

// The hint pointing at the first locked level.
class PointNextLevel : public engine::Component {
    IR_COMPONENT(PointNextLevel)
public:
    // The map's units per step of the pointer's offset from its marker.
    static constexpr float kOffsetUnit = 16.0f;
    static engine::Ref<PointNextLevel> Share;

    engine::Ref<engine::GameObject> Levels;
    engine::Ref<engine::GameObject> NextLockLevel;

    void PointNextPointer();
    void awake() override;
};

// A mystery box beside the road; its object's name is the box number.
class LevelSpriteEditor : public engine::Component {
    IR_COMPONENT(LevelSpriteEditor)
public:
    static std::string flagKey(const std::string& markerName);
    // The box's flag as stored: opened or not; anything but a whole number is logged and read as closed.
    static bool isOpened(engine::Engine& engine, const std::string& markerName);

    void unlockMagicBox();
    void awake() override;
};
