#pragma once
// The driver's expectations. Each returns nothing when it holds, or what went
// wrong ("expected …, got …") for the driver to print after the line number.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Analytics;
class Inspector;
class Log;
class Prefs;
class World;
}  // namespace engine

namespace app {

using CheckFailure = std::optional<std::string>;

// A whole decimal number ("3", "-0.5", "1e3"), nothing else.
std::optional<double> parseNumber(const std::string& text);
// Equal as numbers, allowing for float rounding.
bool sameNumber(double a, double b);

// expected: the value's text, or none for "no such key". Numbers compare as numbers.
CheckFailure checkPref(const engine::Prefs& prefs, const std::string& key, const std::optional<std::string>& expected);
// An unknown name fails too.
CheckFailure checkField(const engine::Inspector* inspector, const std::string& name, const std::string& expected);
// The text the target shows: its own Text, its InputField, or the first Text below it.
CheckFailure checkTargetText(const engine::World& world, const std::string& target, const std::string& expected);
// Some active Text or InputField shows exactly `text` (or, with shown false, none does).
CheckFailure checkTextShown(const engine::World& world, const std::string& text, bool shown);
// An active, enabled component of that class exists (or not).
CheckFailure checkComponent(const engine::World& world, const std::string& className, bool present);
// active: some object the target names is active in the hierarchy. Inactive:
// the target exists and none of it is.
CheckFailure checkActive(const engine::World& world, const std::string& target, bool active);
CheckFailure checkLog(const engine::Log& log, const std::string& substring, bool present);
// Some event of that name carries every key=value pair (or, with present false, none does).
CheckFailure checkEvent(const engine::Analytics& analytics, const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& values, bool present);
CheckFailure checkTimeScale(float timeScale, const std::string& expected);

}  // namespace app
