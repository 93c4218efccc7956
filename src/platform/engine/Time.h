#pragma once
// The game clock: a global time scale over an unscaled frame time. Pausing
// sets the scale to 0; dialogs that animate while paused use unscaled time.

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 1.0f / 60.0f;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }

    // Advances both clocks by one frame of the given real length and returns
    // how many fixed physics steps fall into it.
    int advance(float unscaledDelta) {
        unscaledDeltaTime_ = unscaledDelta;
        deltaTime_ = unscaledDelta * timeScale_;
        unscaledTime_ += unscaledDelta;
        time_ += deltaTime_;
        ++frameCount_;
        fixedAccumulator_ += deltaTime_;
        int steps = 0;
        // A small epsilon keeps 1/60 s frames at exactly one step each.
        while (fixedAccumulator_ + 1e-6 >= kFixedDeltaTime && steps < 8) {
            fixedAccumulator_ -= kFixedDeltaTime;
            ++steps;
        }
        if (steps == 8) fixedAccumulator_ = 0.0;  // never spiral after a long stall
        return steps;
    }

private:
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long long frameCount_ = 0;
};

}  // namespace engine
