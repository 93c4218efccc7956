#pragma once
// The basic training: career level 1 is a scripted bout. The opponent stands
// still and the clock stops while lessons switch the on-screen controls on
// one at a time, make the control to use blink and talk the player through
// it: the stick in all four directions, punch, kick, punch, kick, fire,
// attacks until the combo gauge is full, the combo, and a word on stamina.
// Then every control is on, the opponent fights back and the bout goes on.
//
// The same component sits in every bout's interface. Outside the training it
// puts the controls into their normal state half a second in and bows out.
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine { class Inspector; }
namespace touch { class TouchController; }

class TutorialManager : public engine::Component {
    IR_COMPONENT(TutorialManager)
public:
    static constexpr float kBlinkRate = 0.6f;   // one blink: hidden 0.3 s, shown 0.3 s
    static constexpr float kBlinkHidden = 0.3f;
    static constexpr float kOrdinaryDelay = 0.5f;

    // Zones of the control layout this lesson plan uses.
    static constexpr int kFireZone = 11;
    static constexpr int kMoveHintZone = 12;
    static constexpr int kArrowForward = 13, kArrowDown = 14, kArrowBackward = 15, kArrowUp = 16;

    engine::Ref<engine::GameObject> Opponent;
    engine::Ref<engine::GameObject> CFinputButtons;
    std::string CurrentButtonName;
    engine::Ref<animation::Animator> PointsAnim;
    engine::Ref<animation::Animator> GaugeImage;
    engine::Ref<engine::GameObject> StaminaMsgBg;
    int GlobalNumer = 0;
    std::vector<int> CheckArrowNumber = std::vector<int>(4, 0);
    int iArrow = 0;
    bool MoveCheck = false;

    // True when this bout is the training (career level 1 in map mode).
    static bool isTrainingBout();
    static void registerFields(engine::Inspector& inspector);

    void start() override;
    void update() override;

    // Blinks, on repeating timers.
    void BlinkForwordA() { blinkArrow(kArrowForward); }
    void BlinkDownA() { blinkArrow(kArrowDown); }
    void BlinkBackwardA() { blinkArrow(kArrowBackward); }
    void BlinkUpA() { blinkArrow(kArrowUp); }
    void BttonBlink();
    void OpponentStart();

    // The lesson running now, for tools and scripts ("" when none).
    const std::string& runningRoutine() const { return running_; }

private:
    engine::Routine INIT();
    engine::Routine ActiveFalse();
    engine::Routine Button1();
    engine::Routine Button2();
    engine::Routine Button3();
    engine::Routine Button4();
    engine::Routine Fire();
    engine::Routine Button5();
    engine::Routine Button6();
    engine::Routine Button7();
    engine::Routine Cancelblink(int zone);

    // The hit lessons share one shape.
    struct HitLesson {
        const char* name;
        const char* praise;
        std::vector<int> practised;
        std::vector<int> next;
        bool blinkNext;
        const char* instruction;
        const char* nextLabel;
        int gaugeDivisor;  // 0: the gauge stays as it is
    };
    engine::Routine hitLesson(HitLesson lesson);

    touch::TouchController* controls() const;
    void setZone(int zone, bool on);
    void message(const std::string& text);
    void stopBlinking() { cancelInvoke(); }
    static int comboZone();
    void blinkZone(int zone);
    void blinkArrow(int zone);
    void blinkArrows(float firstAfter, int except);
    void pointsAnim(bool on);
    void setGaugeFraction(int divisor);
    void lookAround();
    void handOver();
    void followStick();
    bool begin(const char* routine);  // false while that label's hand-over is already under way

    std::string running_;
    std::string handedOver_;  // the label whose lesson was last started
};
