#pragma once
// Splits one line of an automation script into words.
//
// Words are separated by spaces or tabs. A double-quoted word may hold spaces
// and the escapes \" \\ and \n. A line whose first word starts with '#' is a
// comment; later on the line, a '#' standing alone (followed by a space or
// the end of the line) starts a trailing comment, so that "#tag" can still
// name a tag.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Token {
    std::string text;
    bool quoted = false;  // "<missing>" in quotes is the text, not the marker
    bool operator==(const Token&) const = default;
};

struct LexedLine {
    std::vector<Token> tokens;   // empty for blank and comment lines
    std::optional<std::string> error;  // what is wrong with the line, with its column
};

LexedLine lexScriptLine(std::string_view line);

}  // namespace app
