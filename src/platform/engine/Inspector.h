#pragma once
// Named values that tools and the automation driver can read by name
// ("GameConstants.MapLevelNo"), registered by the classes that own them.
// Enumerations read as their name and compare by name or number.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct InspectedValue {
    std::string text;                  // how it prints
    std::optional<long long> number;   // enums and integers: their number
    bool matches(const std::string& expected) const;
};

class Engine;

class Inspector {
public:
    Inspector() = default;
    explicit Inspector(Engine&) {}  // reached as engine.service<Inspector>()
    using Getter = std::function<InspectedValue()>;
    void add(const std::string& name, Getter getter) { getters_[name] = std::move(getter); }
    std::optional<InspectedValue> read(const std::string& name) const {
        auto it = getters_.find(name);
        if (it == getters_.end()) return std::nullopt;
        return it->second();
    }
    const std::map<std::string, Getter>& all() const { return getters_; }

    static InspectedValue of(long long v) { return {std::to_string(v), v}; }
    static InspectedValue of(int v) { return of(static_cast<long long>(v)); }
    static InspectedValue of(bool v) { return {v ? "true" : "false", v ? 1 : 0}; }
    static InspectedValue of(float v);
    static InspectedValue of(const std::string& v) { return {v, std::nullopt}; }
    static InspectedValue of(const char* v) { return {v, std::nullopt}; }
    static InspectedValue enumValue(const std::string& name, long long number) { return {name, number}; }

private:
    std::map<std::string, Getter> getters_;
};

}  // namespace engine
