/*
 * Splits one script line into words in a single pass from left to right. Each turn of the main
 * loop skips blanks, stops at the end or at a comment, and then reads either a bare or a quoted
 * word. An error ends the pass at once and returns no words, only a message with the column.
 */
#include "app/ScriptLexer.h"

namespace app {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The index counts from 0 and the column from 1, in bytes.
LexedLine failure(std::size_t index, const std::string& problem) {
    return {{}, "column " + std::to_string(index + 1) + ": " + problem};
}

}  // namespace

LexedLine lexScriptLine(std::string_view line) {
    LexedLine out;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // files saved with CRLF
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        // Tested after the blanks are skipped, so trailing blanks do not produce an empty word.
        if (i == line.size()) break;

        // This is reached only at the start of a word, so a '#' inside a word is ordinary text.
        // The line "tap #menu # note" gives the words tap and #menu.
        if (line[i] == '#' && (out.tokens.empty() || i + 1 == line.size() || isBlank(line[i + 1]))) break;

        if (line[i] != '"') {
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i])) {
                // A bare word may not contain a quote: name="x" is refused at column 6.
                if (line[i] == '"') {
                    return failure(i, "a quote inside a word; put the whole argument in quotes");
                }
                ++i;
            }
            out.tokens.push_back({std::string(line.substr(start, i - start)), false});
            continue;
        }

        // Remembers the opening quote, because an unclosed text is reported there and not at the
        // end of the line.
        const std::size_t open = i++;
        std::string text;
        bool closed = false;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '"') {
                closed = true;
                ++i;
                break;
            }
            if (c != '\\') {
                text += c;
                ++i;
                continue;
            }
            // Without this test the next line would read past the end of the text.
            if (i + 1 == line.size()) break;  // a backslash at the end leaves the quote open
            const char e = line[i + 1];
            if (e == '"' || e == '\\') text += e;
            else if (e == 'n') text += '\n';
            else {
                return failure(i, "unknown escape \\" + std::string(1, e) + " (use \\\", \\\\ or \\n)");
            }
            i += 2;
        }
        if (!closed) {
            return failure(open, "the quoted text is not closed");
        }
        // Keeps "a"b from being read as two words or as one; the error names column 4, where the b
        // stands.
        if (i < line.size() && !isBlank(line[i])) {
            return failure(i, "a closing quote must be followed by a space");
        }
        // A quoted word is kept even when it is empty, so "" passes an empty argument.
        out.tokens.push_back({std::move(text), true});
    }
    return out;
}

}  // namespace app
