/*
 * Checks how one script line is split into tokens, each with its text and whether it was quoted.
 * One table holds lines that must lex without an error, the other holds lines with bad quoting and
 * the message each must give. The flag is part of the comparison, so quoted text never equals the
 * same bare word.
 */
#include "app/ScriptLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::lexScriptLine;
using app::Token;

Token word(const char* t) { return {t, false}; }
Token quote(const char* t) { return {t, true}; }

// A # opens a comment at the start of a line, or later when a space or the line's end follows it.
// Hence "#player" and "a#b" stay words, and a # inside quotes is plain text.
TEST(ScriptLexer, SplitsWordsQuotesAndComments) {
    const struct {
        std::string line;
        std::vector<Token> tokens;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# a comment line", {}},
        {"#no space still a comment", {}},
        {"   # indented comment", {}},
        {"wait 1", {word("wait"), word("1")}},
        {"  tap\t okBtnClicked  ", {word("tap"), word("okBtnClicked")}},
        {"wait 1\r", {word("wait"), word("1")}},
        {"tap doIt # then look", {word("tap"), word("doIt")}},
        {"tap doIt #", {word("tap"), word("doIt")}},
        {"tap #player", {word("tap"), word("#player")}},
        {"tap a#b", {word("tap"), word("a#b")}},
        {"type name \"Rocky Balboa\"", {word("type"), word("name"), quote("Rocky Balboa")}},
        {"expect-text \"\"", {word("expect-text"), quote("")}},
        {R"(expect-text "say \"hi\"")", {word("expect-text"), quote("say \"hi\"")}},
        {R"(x "a\\b" "line\nbreak")", {word("x"), quote("a\\b"), quote("line\nbreak")}},
        {R"(x "# not a comment" y)", {word("x"), quote("# not a comment"), word("y")}},
        {R"(x back\slash)", {word("x"), word("back\\slash")}},
        {"expect-pref k \"<missing>\"", {word("expect-pref"), word("k"), quote("<missing>")}},
        {"x \"\t\"", {word("x"), quote("\t")}},
        {"caf\xc3\xa9 \"\xe2\x96\xbc\"", {word("caf\xc3\xa9"), quote("\xe2\x96\xbc")}},
    };
    for (const auto& c : cases) {
        const auto lexed = lexScriptLine(c.line);
        EXPECT_FALSE(lexed.error) << c.line << ": " << lexed.error.value_or("");
        EXPECT_EQ(lexed.tokens, c.tokens) << c.line;
    }
}

// Columns count from 1. Unclosed text is reported at its opening quote, column 11 in the first
// row; the other errors point at the character that breaks the rule.
TEST(ScriptLexer, BadQuotingIsAnErrorWithItsColumn) {
    const std::pair<std::string, std::string> cases[] = {
        {"type name \"Rocky", "column 11: the quoted text is not closed"},
        {"type name \"Rocky\\\"", "column 11: the quoted text is not closed"},
        {"type name \"ends in backslash\\", "column 11: the quoted text is not closed"},
        {"type name \"a\\tb\"", "column 13: unknown escape \\t"},
        {"type name ab\"c\"", "column 13: a quote inside a word"},
        {"type name \"ab\"c", "column 15: a closing quote must be followed by a space"},
    };
    for (const auto& [line, error] : cases) {
        const auto lexed = lexScriptLine(line);
        ASSERT_TRUE(lexed.error) << line;
        EXPECT_NE(lexed.error->find(error), std::string::npos) << line << " gave " << *lexed.error;
        // Even the good words before the error are withheld, so a caller cannot act on half a
        // line.
        EXPECT_TRUE(lexed.tokens.empty()) << line;
    }
}

}  // namespace
