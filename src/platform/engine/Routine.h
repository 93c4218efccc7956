#pragma once
// Routines: C++20 coroutines that wait across frames. A component starts one
// with startRoutine(); it is resumed by the scheduler once per frame after the
// update callbacks, and stops when its owner is destroyed or deactivated.
//
//   Routine Door::open() {
//       co_await seconds(1.0f);          // scaled time (stops while paused)
//       co_await realSeconds(0.5f);      // unscaled time
//       co_await nextFrame();
//       co_await until([this] { return ready_; });
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before it is resumed.
struct WaitCondition {
    enum class Kind { NextFrame, ScaledTime, UnscaledTime, Predicate };
    Kind kind = Kind::NextFrame;
    double until = 0.0;  // absolute time on the chosen clock
    float seconds = 0.0f;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

// Awaitable that records its condition in the promise and suspends.
struct Wait {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(condition); }
    void await_resume() const noexcept {}
};

inline Wait nextFrame() { return Wait{{WaitCondition::Kind::NextFrame, 0.0, 0.0f, {}}}; }
inline Wait seconds(float s) { return Wait{{WaitCondition::Kind::ScaledTime, 0.0, s, {}}}; }
inline Wait realSeconds(float s) { return Wait{{WaitCondition::Kind::UnscaledTime, 0.0, s, {}}}; }
inline Wait until(std::function<bool()> p) { return Wait{{WaitCondition::Kind::Predicate, 0.0, 0.0f, std::move(p)}}; }

}  // namespace engine
