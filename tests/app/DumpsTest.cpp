/*
 * Fills an in-memory preference store with awkward keys and values, dumps it as text and passes
 * each line through the script lexer. Every line must split into the command, key, type and value,
 * and the value must equal what the store holds under that key.
 */
#include "app/Dumps.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptLexer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace {

// `dump prefs` prints lines a script replays: each reads back, through the
// script lexer, as the key and value it was made from.
TEST(DumpPrefs, EveryKeyAndValueReadsBackThroughTheScriptLexer) {
    engine::Log log;
    log.setConsoleEnabled(false);
    engine::Prefs prefs(log);
    prefs.openInMemory();
    // Each text serves as both key and value. The one with a zero byte needs its length of 8
    // given, or the string would end after "nul".
    const std::string awkward[] = {
        "PlayerName", "two words", "tab\there", "line\nbreak", "cr\r", "\"quoted\"", "back\\slash", "#hash",
        "mid#hash", "", "<missing>", "trailing ", std::string("nul\0byte", 8), "caf\xc3\xa9",
    };
    for (const auto& text : awkward) prefs.setString(text, text);
    prefs.setInt("line\nint", -3);
    prefs.setFloat("line\nfloat", 0.5f);

    std::ostringstream out;
    app::dumpPrefs(prefs, out);
    std::istringstream lines(out.str());
    std::size_t count = 0;
    // An unescaped line break would split one preference over two lines and fail the checks below.
    for (std::string line; std::getline(lines, line); ++count) {
        const auto lexed = app::lexScriptLine(line);
        ASSERT_FALSE(lexed.error) << line << ": " << *lexed.error;
        ASSERT_EQ(lexed.tokens.size(), 4u) << line;
        EXPECT_EQ(lexed.tokens[0].text, "pref");
        const std::string& key = lexed.tokens[1].text;
        const auto value = prefs.find(key);
        ASSERT_TRUE(value) << "no preference " << key << " from " << line;
        const char* type = std::holds_alternative<std::int32_t>(*value) ? "int"
                           : std::holds_alternative<float>(*value)      ? "float"
                                                                        : "string";
        EXPECT_EQ(lexed.tokens[2].text, type) << line;
        EXPECT_EQ(lexed.tokens[3].text, engine::prefValueText(*value)) << line;
    }
    // The loop proves only that printed lines are right; the count shows that none of the 16 was
    // left out.
    EXPECT_EQ(count, prefs.all().size()) << out.str();
}

}  // namespace
