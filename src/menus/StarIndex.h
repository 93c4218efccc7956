#pragma once
// The rate dialogs' star buttons are named after their place in the row, in
// decimal from 0. Reads that name; none for a name that is not such a number.
#include <charconv>
#include <optional>
#include <string>

namespace menus {

inline std::optional<int> starIndexFromName(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (name.empty() || ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

}  // namespace menus
