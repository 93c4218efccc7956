/*
 * Works on raw bytes, counting a character wherever a byte is not a continuation byte (10xxxxxx).
 * Nothing here validates the encoding, so malformed text is handled by the same rule.
 */
#include "platform/input/Utf8.h"

namespace input {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string utf8DropLast(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && isContinuation(static_cast<unsigned char>(text[end - 1]))) --end;
    if (end > 0) --end;  // the lead byte (or a lone ASCII character)
    return text.substr(0, end);
}

std::string utf8AppendLimited(const std::string& text, const std::string& typed, int limit) {
    if (limit <= 0) return text + typed;
    const std::size_t have = utf8Length(text), most = static_cast<std::size_t>(limit);
    // Text already past the limit gets no room; a plain unsigned difference would wrap to a huge
    // number. With 12 characters and a limit of 10, room is 0.
    std::size_t room = have < most ? most - have : 0;
    std::string out = text;
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t next = i + 1;
        while (next < typed.size() && isContinuation(static_cast<unsigned char>(typed[next]))) ++next;
        if (room == 0) break;
        out.append(typed, i, next - i);
        --room;
        i = next;
    }
    return out;
}

}  // namespace input
