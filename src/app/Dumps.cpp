/*
 * Turns the engine's state into lines of text: preferences, the object tree, visible texts,
 * analytics events and the log. Each dump reads the object it is given and writes to the caller's
 * stream, and the file keeps no state between calls. Preference strings and widget texts go
 * through one quoting helper, so a line break inside a value cannot split its line and the script
 * lexer can read the value back. The tree walk builds its lines from two smaller helpers, one for
 * a component and one for the bindings of an event.
 */
#include "app/Dumps.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/engine/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/ui/Widgets.h"

namespace app {

// Works byte by byte, so UTF-8 text passes through unchanged. The text a"b comes out as "a\"b",
// and a line break becomes the two characters \n.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// Climbs from the object to its root and puts each parent's name in front, so the root ends up
// first. An object without a parent gives just its own name.
std::string objectPath(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

namespace {

// A key as a word of a script line when the lexer would read it back as it
// is, else quoted: blanks, quotes, comments and line breaks need the quotes.
std::string keyWord(const std::string& key) {
    // An empty key must be quoted too: written bare it would leave no word on the line, and the
    // type would be read as the key.
    const bool plain = !key.empty() && std::none_of(key.begin(), key.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '"' || c == '#' || c == '\n' || c == '\r';
    });
    return plain ? key : quoted(key);
}

}  // namespace

void dumpPrefs(const engine::Prefs& prefs, std::ostream& out) {
    for (const auto& [key, value] : prefs.all()) {
        const std::string keyText = keyWord(key);
        out << "pref " << keyText << ' ';
        // The type word is chosen by what the variant holds. Numbers are written bare, while a
        // string is quoted even when it is empty, so it still counts as one word.
        if (std::holds_alternative<std::int32_t>(value)) out << "int " << engine::prefValueText(value);
        else if (std::holds_alternative<float>(value)) out << "float " << engine::prefValueText(value);
        else out << "string " << quoted(engine::prefValueText(value));
        out << '\n';
    }
}

namespace {

// Joins the handlers in their stored order, as in "Menu.Play, Sound.Click". A handler without a
// class name shows its operation alone, and an event without handlers gives an empty string.
template <class... Args>
std::string bindings(const ui::Event<Args...>& event) {
    std::string out;
    for (const auto& h : event.handlers()) {
        if (!out.empty()) out += ", ";
        out += h.className.empty() ? h.operation : h.className + "." + h.operation;
    }
    return out;
}

// A component as the tree shows it: its class, what it calls and what it says.
std::string describe(const engine::Component& c) {
    // The first matching cast decides the detail, and a component of another kind shows its class
    // name alone. A button that has no bindings and is not interactable gives a detail that starts
    // with a comma, since the state is appended to an empty list of bindings.
    std::string d = c.className();
    std::string detail;
    if (auto* b = dynamic_cast<const ui::Button*>(&c)) detail = bindings(b->onClick) + (b->interactable ? "" : ", not interactable");
    else if (auto* t = dynamic_cast<const ui::Toggle*>(&c)) detail = bindings(t->onValueChanged) + (t->isOn() ? ", on" : ", off");
    else if (auto* f = dynamic_cast<const ui::InputField*>(&c)) {
        detail = quoted(f->text);
        for (const std::string& bound : {bindings(f->onValueChanged), bindings(f->onEndEdit)})
            if (!bound.empty()) detail += ", " + bound;
    } else if (auto* x = dynamic_cast<const ui::Text*>(&c)) detail = quoted(x->text);
    // The comma depends on whether a detail is already there: a disabled text reads Text("Hi",
    // disabled), a disabled plain component Name(disabled).
    if (!c.enabled()) detail += detail.empty() ? "disabled" : ", disabled";
    return detail.empty() ? d : d + "(" + detail + ")";
}

}  // namespace

void dumpTree(const engine::World& world, std::ostream& out) {
    // The lambda is held in a std::function because it calls itself for the children. Depth 2
    // indents by four spaces, and a parent's line is written before those of its children.
    std::function<void(const engine::GameObject&, int)> walk = [&](const engine::GameObject& o, int depth) {
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << o.name();
        if (o.tag() != "Untagged") out << " #" << o.tag();
        if (!o.activeSelf()) out << " (inactive)";
        for (std::size_t i = 0; i < o.components().size(); ++i)
            out << (i == 0 ? " - " : ", ") << describe(*o.components()[i]);
        out << '\n';
        for (const auto& child : o.children()) walk(*child, depth + 1);
    };
    for (const auto& root : world.roots()) walk(*root, 0);
}

void dumpTexts(const engine::World& world, std::ostream& out) {
    world.forEachObject([&](engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        // An object may hold both a text and an input field; the two tests are independent, so it
        // can give two lines.
        if (auto* t = o.getComponent<ui::Text>(); t && t->enabled()) out << objectPath(o) << ": " << quoted(t->text) << '\n';
        if (auto* f = o.getComponent<ui::InputField>(); f && f->enabled())
            out << objectPath(o) << ": " << quoted(f->text) << " (input field)\n";
    });
}

std::string eventText(const engine::AnalyticsEvent& event) {
    std::string out = event.name + " {";
    bool first = true;
    // The flag decides about the comma because the string already holds the name and the brace.
    // Two values give Name {a=1, b=2}, none gives Name {}.
    for (const auto& [key, value] : event.values) {
        out += (first ? "" : ", ") + key + "=" + engine::analyticsValueText(value);
        first = false;
    }
    return out + "}";
}

void dumpEvents(const engine::Analytics& analytics, std::ostream& out) {
    for (const auto& e : analytics.events()) out << eventText(e) << '\n';
}

void dumpLog(const engine::Log& log, std::ostream& out) {
    for (const auto& line : log.lines()) {
        // A level other than Error and Warning is shown as "info".
        const char* level = line.level == engine::LogLevel::Error ? "error"
                            : line.level == engine::LogLevel::Warning ? "warning"
                                                                       : "info";
        out << '[' << level << "] " << line.text << '\n';
    }
}

}  // namespace app
