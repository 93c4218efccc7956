#pragma once
// Just enough UTF-8 for typing into a field: count characters, drop the last
// one, and append without splitting a character or passing a limit.
#include <cstddef>
#include <string>

namespace input {

// Characters (code points) in the text; stray continuation bytes count as none.
std::size_t utf8Length(const std::string& text);
// The text without its last character (whole multi-byte sequence).
std::string utf8DropLast(const std::string& text);
// The text with as much of `typed` appended as fits in `limit` characters (0: no limit).
std::string utf8AppendLimited(const std::string& text, const std::string& typed, int limit);

}  // namespace input
