#pragma once
// The game clock: a global time scale over an unscaled frame time. Dialogs
// that animate while the game stands still use unscaled time.
//
// Freezing. Whatever must stop the game while it is up (the pause, a dialog
// over the bout) holds a freeze under its own name and lets go of that name
// when it closes:
//     engine().time().freeze("LostDialog");    // at start
//     engine().time().unfreeze("LostDialog");  // at close or destroy
// The effective scale is 0 while any freeze is held, else the scale set with
// setTimeScale. Holders never release one another: resuming the pause under
// an open dialog leaves the game frozen until the dialog lets go too, and
// setTimeScale(1) releases nobody's freeze. Use freezes, not setTimeScale(0),
// for anything that stops the game.
#include <algorithm>
#include <string>
#include <vector>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 1.0f / 60.0f;

    // The effective scale: 0 while frozen.
    float timeScale() const { return holders_.empty() ? timeScale_ : 0.0f; }
    // The scale set, whatever freezes are held.
    float baseTimeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    // Holding a name twice is holding it once.
    void freeze(const std::string& holder) {
        if (!frozenBy(holder)) holders_.push_back(holder);
    }
    void unfreeze(const std::string& holder) { std::erase(holders_, holder); }
    bool frozen() const { return !holders_.empty(); }
    bool frozenBy(const std::string& holder) const {
        return std::find(holders_.begin(), holders_.end(), holder) != holders_.end();
    }
    const std::vector<std::string>& freezeHolders() const { return holders_; }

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
        deltaTime_ = unscaledDelta * timeScale();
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
    std::vector<std::string> holders_;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long long frameCount_ = 0;
};

}  // namespace engine
