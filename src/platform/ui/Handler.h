#pragma once
// A widget event bound to a named operation of a named class, as a menu
// template wires its buttons ("MainMenuListener.quickStartButtonClicked").
// The names let tools and the automation driver find the widget by what it does.
#include <functional>
#include <string>
#include <vector>

namespace ui {

template <class... Args>
struct Handler {
    std::string className;
    std::string operation;
    std::function<void(Args...)> call;
};

template <class... Args>
class Event {
public:
    void bind(std::string className, std::string operation, std::function<void(Args...)> call) {
        handlers_.push_back({std::move(className), std::move(operation), std::move(call)});
    }
    void clear() { handlers_.clear(); }
    void fire(Args... args) const {
        auto copy = handlers_;  // a handler may rebind or destroy the widget
        for (auto& h : copy)
            if (h.call) h.call(args...);
    }
    bool boundTo(const std::string& operation, const std::string& className = {}) const {
        for (const auto& h : handlers_)
            if (h.operation == operation && (className.empty() || h.className == className)) return true;
        return false;
    }
    const std::vector<Handler<Args...>>& handlers() const { return handlers_; }

private:
    std::vector<Handler<Args...>> handlers_;
};

}  // namespace ui
