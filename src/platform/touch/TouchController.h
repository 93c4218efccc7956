#pragma once
// The on-screen controls of a bout: an ordered list of touch zones (buttons)
// and a list of sticks, addressed by index as the game's layout fixes them.
// It lives on the controls' canvas, tagged "GameController".
//
// Pointers: a mouse press or a finger that lands on a zone holds it until it
// lifts; sliding off lets go, sliding onto another zone holds that one. A
// finger landing on a stick drags it (and holds the hints drawn over it). The
// controls never take a press that an ordinary UI widget gets (a pause button
// in the HUD), nor one that lands on something another canvas draws over them.
//
// Keys and pad buttons are bound to zones and press them as a finger would. A
// binding lists candidate zones and presses the first that takes input at the
// moment of the press (one key for "whichever combo button is showing").
//
// Reading: held(i) is true while anything holds a usable zone; the fixed-step
// bout samples it every physics step and derives its own edges. The per-frame
// edges follow the input service's rule for keys (see ZoneHold.h). Indices out
// of range read false and are otherwise ignored.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/touch/TouchStick.h"
#include "platform/touch/TouchZone.h"
#include "platform/touch/ZoneHold.h"

namespace engine { class Engine; }
namespace input { class Input; struct PointerEvent; }

namespace touch {

class TouchController : public engine::Component {
    IR_COMPONENT(TouchController)
public:
    static constexpr const char* kTag = "GameController";
    // The live controller: on the first active object tagged "GameController".
    static TouchController* find(engine::Engine& engine);

    // Building (templates), in index order.
    int addZone(TouchZone& zone);
    int addStick(TouchStick& stick);
    void bindKey(SDL_Keycode key, std::vector<int> zones);
    void bindGamepadButton(SDL_GameControllerButton button, std::vector<int> zones);

    int zoneCount() const { return static_cast<int>(zones_.size()); }
    int stickCount() const { return static_cast<int>(sticks_.size()); }
    TouchZone* zone(int i) const;
    TouchStick* stick(int i) const;

    void enableZone(int i, bool on);
    void showZone(int i, bool on);
    bool isZoneEnabled(int i) const;
    bool isZoneShown(int i) const;
    void enableStick(int i, bool on);
    void showStick(int i, bool on);
    bool isStickEnabled(int i) const;
    bool isStickShown(int i) const;

    bool held(int i);
    bool pressedThisFrame(int i);
    bool releasedThisFrame(int i);
    // Tests and the automation driver: a press or release as a finger makes it.
    void setZoneHeld(int i, bool down);

    // Stick i's value, [-1, 1] per axis (0 while it takes no input).
    glm::vec2 stickValue(int i) const;
    // A movement axis (see Axes.h) with stick 0 added: keep the controller
    // and read this every physics step rather than finding it each time.
    float axis(const std::string& name) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void lateUpdate() override;

private:
    struct Slot {
        engine::Ref<TouchZone> zone;
        ZoneHold hold;
    };
    struct Binding {
        bool gamepad = false;
        int code = 0;
        std::vector<int> zones;
        int holding = -1;  // the zone this binding pressed
        bool wasDown = false;  // at the last read
    };
    struct Finger {
        std::int64_t id = 0;
        int stick = -1;
        std::vector<int> zones;
    };

    input::Input& input() const;
    bool valid(int i) const { return i >= 0 && i < zoneCount(); }
    bool usable(int i) const;
    long long frame() const;                   // the frame being played
    long long eventFrame() const { return frame() + 1; }  // where a change made now counts
    void press(int i, Holder holder, long long frame);
    void release(int i, Holder holder, long long frame);

    // Keys and pads, read once per frame (TouchBindings.cpp).
    void sync();
    void pollBindings();
    bool bindingDown(const Binding& b) const;
    bool bindingPressedThisFrame(const Binding& b) const;
    int firstUsable(const std::vector<int>& zones) const;

    // Pointers (TouchPointers.cpp).
    void onPointer(const input::PointerEvent& event);
    bool coveredAt(glm::vec2 point) const;
    int stickAt(glm::vec2 point) const;
    std::vector<int> zonesAt(glm::vec2 point, bool onStick) const;
    void follow(Finger& finger, glm::vec2 point);
    void lift(std::int64_t id);
    void releaseEverything();

    std::vector<Slot> zones_;
    std::vector<engine::Ref<TouchStick>> sticks_;
    std::vector<Binding> bindings_;
    std::vector<Finger> fingers_;
    int listener_ = 0;
    long long lastSync_ = -1;
};

}  // namespace touch
