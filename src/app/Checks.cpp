/*
 * Compares what a running game holds (preferences, inspected fields, scene objects, log lines,
 * analytics events, the time scale) with what a script expected, and words the mismatch. The
 * checks look up the actual state, return nullopt once it agrees, and build the failure text from
 * there, so the lines below those returns rely on a mismatch. Named objects are resolved through
 * Target and TargetFinder, while screen texts and components are sought by walking the whole
 * world. Numeric comparisons share parseNumber and sameNumber. Nothing is kept between calls.
 */
#include "app/Checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "app/Dumps.h"
#include "app/Targets.h"
#include "platform/engine/Analytics.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/ui/Widgets.h"

namespace app {

// from_chars stops at the first character it cannot use, so comparing ptr with end refuses "3s"
// and also "0x10", which stops after the 0. A leading space or plus sign is refused too. "inf" and
// "nan" do parse, and isfinite turns them away.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool sameNumber(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

CheckFailure checkPref(const engine::Prefs& prefs, const std::string& key, const std::optional<std::string>& expected) {
    const auto value = prefs.find(key);
    const std::string wanted = expected ? "= " + *expected : "<missing>";
    if (!value) {
        if (!expected) return std::nullopt;
        return "expected pref " + key + " " + wanted + ", got <missing>";
    }
    const std::string actual = engine::prefValueText(*value);
    if (expected) {
        // A stored string must match character for character, so "1" is not "1.0"; a stored number
        // is compared by value and accepts both.
        if (std::holds_alternative<std::string>(*value)) {
            if (actual == *expected) return std::nullopt;
        } else {
            // Both branches meet as float before widening, so an int such as 16777217 becomes
            // 16777216. That relative error, at most about 6e-8, stays within sameNumber's
            // allowance.
            const double number = std::holds_alternative<float>(*value) ? std::get<float>(*value)
                                                                         : std::get<std::int32_t>(*value);
            if (const auto n = parseNumber(*expected); n && sameNumber(number, *n)) return std::nullopt;
        }
    }
    // The quotes tell a stored string "5" from a stored number 5 in the message.
    const bool isString = std::holds_alternative<std::string>(*value);
    return "expected pref " + key + " " + wanted + ", got " + (isString ? quoted(actual) : actual);
}

// A null inspector gives the same failure as a name it does not know.
CheckFailure checkField(const engine::Inspector* inspector, const std::string& name, const std::string& expected) {
    const auto value = inspector ? inspector->read(name) : std::nullopt;
    if (!value) return "no inspected field " + name;
    if (value->matches(expected)) return std::nullopt;
    return "expected " + name + " = " + expected + ", got " + value->text;
}

namespace {

// The object a target names for reading it: the topmost active one, else the topmost of all.
engine::GameObject* pickForReading(const TargetFinder& finder, const std::vector<engine::GameObject*>& objects) {
    std::vector<engine::GameObject*> active;
    for (auto* o : objects)
        if (o->activeInHierarchy()) active.push_back(o);
    // An empty active list means every candidate is inactive; falling back to the full list lets a
    // script read a hidden target.
    return finder.topmost(active.empty() ? objects : active);
}

// The order matters: an object's own Text wins over its InputField, and a child is asked only when
// it has neither. The flag for the child search is set just when the object itself is inactive,
// the case pickForReading falls back to.
std::optional<std::string> shownText(const engine::GameObject& o) {
    if (auto* t = o.getComponent<ui::Text>()) return t->text;
    if (auto* f = o.getComponent<ui::InputField>()) return f->text;
    if (auto* t = o.getComponentInChildren<ui::Text>(!o.activeInHierarchy())) return t->text;
    return std::nullopt;
}

// Both pointers lead into live objects, so a Shown holds only while the world stays unchanged.
struct Shown {
    const engine::GameObject* object;
    const std::string* text;
};

std::vector<Shown> textsOnScreen(const engine::World& world) {
    std::vector<Shown> out;
    world.forEachObject([&](engine::GameObject& o) {
        if (auto* t = o.getComponent<ui::Text>(); t && t->isActiveAndEnabled()) out.push_back({&o, &t->text});
        if (auto* f = o.getComponent<ui::InputField>(); f && f->isActiveAndEnabled()) out.push_back({&o, &f->text});
    });
    return out;
}

// Text is compared first, which covers every kind of value; only int64 and double values get a
// second try as numbers. A double 2.0 thus matches "2.00", while a string "2.0" does not.
bool eventValueMatches(const engine::AnalyticsEvent::Value& value, const std::string& expected) {
    if (engine::analyticsValueText(value) == expected) return true;
    const auto n = parseNumber(expected);
    if (!n) return false;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return sameNumber(static_cast<double>(*i), *n);
    if (const auto* d = std::get_if<double>(&value)) return sameNumber(*d, *n);
    return false;
}

// Values the event carries beyond the listed ones are ignored, and an empty list matches on the
// name alone.
bool eventMatches(const engine::AnalyticsEvent& e, const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& values) {
    if (e.name != name) return false;
    return std::all_of(values.begin(), values.end(), [&](const auto& pair) {
        auto it = e.values.find(pair.first);
        return it != e.values.end() && eventValueMatches(it->second, pair.second);
    });
}

}  // namespace

CheckFailure checkTargetText(const engine::World& world, const std::string& target, const std::string& expected) {
    TargetFinder finder(world);
    const Target t = Target::parse(target);
    engine::GameObject* o = pickForReading(finder, finder.objects(t));
    if (!o) return "expected " + target + " to show " + quoted(expected) + ", got no object " + t.describeObject();
    const auto text = shownText(*o);
    if (!text) return "expected " + target + " to show " + quoted(expected) + ", got no text on " + objectPath(*o);
    if (*text == expected) return std::nullopt;
    return "expected " + target + " to show " + quoted(expected) + ", got " + quoted(*text);
}

CheckFailure checkTextShown(const engine::World& world, const std::string& text, bool shown) {
    const auto texts = textsOnScreen(world);
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const Shown& s) { return *s.text == text; });
    if (shown) {
        if (it != texts.end()) return std::nullopt;
        std::string seen;
        // Caps the message: with 15 texts on screen, 12 are quoted and an ellipsis stands for the
        // rest.
        const std::size_t limit = 12;
        for (std::size_t i = 0; i < texts.size() && i < limit; ++i) seen += (i ? ", " : "") + quoted(*texts[i].text);
        if (texts.size() > limit) seen += ", …";
        return "expected a text showing " + quoted(text) + ", got none (showing: " + (seen.empty() ? "nothing" : seen) +
               ")";
    }
    if (it == texts.end()) return std::nullopt;
    return "expected no text showing " + quoted(text) + ", got it on " + objectPath(*it->object);
}

CheckFailure checkComponent(const engine::World& world, const std::string& className, bool present) {
    const engine::GameObject* found = nullptr;
    world.forEachObject([&](engine::GameObject& o) {
        // Later visits return at once, so the object reported is the first one met in the walk.
        if (found) return;
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled() && std::strcmp(c->className(), className.c_str()) == 0) found = &o;
    });
    if (present == (found != nullptr)) return std::nullopt;
    if (present) return "expected an active " + className + ", got none";
    return "expected no active " + className + ", got one on " + objectPath(*found);
}

CheckFailure checkActive(const engine::World& world, const std::string& target, bool active) {
    TargetFinder finder(world);
    const Target t = Target::parse(target);
    const auto objects = finder.objects(t);
    const std::string wanted = "expected " + target + (active ? " active" : " inactive");
    // No object at all fails both ways, so a misspelt target cannot pass as inactive.
    if (objects.empty()) return wanted + ", got no object " + t.describeObject();
    const auto on = std::find_if(objects.begin(), objects.end(), [](auto* o) { return o->activeInHierarchy(); });
    if (active == (on != objects.end())) return std::nullopt;
    if (active) return wanted + ", got inactive (" + objectPath(*objects.front()) + ")";
    return wanted + ", got active (" + objectPath(**on) + ")";
}

// An empty substring is found in any line, so it merely asks whether the log holds lines.
CheckFailure checkLog(const engine::Log& log, const std::string& substring, bool present) {
    const auto& lines = log.lines();
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const engine::LogLine& l) { return l.text.find(substring) != std::string::npos; });
    if (present == (it != lines.end())) return std::nullopt;
    if (present) return "expected a log line containing " + quoted(substring) + ", got none";
    return "expected no log line containing " + quoted(substring) + ", got " + quoted(it->text);
}

CheckFailure checkEvent(const engine::Analytics& analytics, const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& values, bool present) {
    std::string with;
    for (const auto& [key, value] : values) with += (with.empty() ? " with " : ", ") + key + "=" + value;
    const auto& events = analytics.events();
    const auto match = std::find_if(events.begin(), events.end(),
                                    [&](const engine::AnalyticsEvent& e) { return eventMatches(e, name, values); });
    if (!present) {
        if (match == events.end()) return std::nullopt;
        return "expected no event " + name + with + ", got " + eventText(*match);
    }
    if (match != events.end()) return std::nullopt;
    // The latest few of that name say best what happened instead.
    std::string seen;
    // Counts only events of the wanted name, newest first; others are skipped without using up one
    // of the three places.
    int shown = 0;
    for (auto it = events.rbegin(); it != events.rend() && shown < 3; ++it) {
        if (it->name != name) continue;
        seen += (shown++ ? "; " : "") + eventText(*it);
    }
    return "expected event " + name + with + ", got " + (seen.empty() ? "no " + name + " event" : seen);
}

CheckFailure checkTimeScale(float timeScale, const std::string& expected) {
    const auto n = parseNumber(expected);
    if (n && sameNumber(timeScale, *n)) return std::nullopt;
    // to_chars writes the shortest text that reads back as the same float, so 0.1f prints as 0.1;
    // 32 characters hold any float in that form.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, timeScale);
    (void)ec;
    return "expected time scale " + expected + ", got " + std::string(buffer, end);
}

}  // namespace app
