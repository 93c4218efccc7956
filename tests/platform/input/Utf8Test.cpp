#include "platform/input/Utf8.h"

#include <gtest/gtest.h>

namespace {

// "é" is 2 bytes, "空" 3, "🥊" 4.
TEST(Utf8, DropLastTakesAWholeCharacter) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"a", ""},
        {"ab", "a"},
        {"a\xC3\xA9", "a"},
        {"\xE7\xA9\xBA", ""},
        {"x\xF0\x9F\xA5\x8A", "x"},
        {"a\xA9", ""},  // a stray continuation byte goes with the character before it
    };
    for (const Case& k : cases) EXPECT_EQ(input::utf8DropLast(k.text), k.expected) << k.text;
}

TEST(Utf8, AppendStopsAtTheLimitWithoutSplittingACharacter) {
    EXPECT_EQ(input::utf8Length("a\xC3\xA9\xE7\xA9\xBA\xF0\x9F\xA5\x8A"), 4u);
    EXPECT_EQ(input::utf8AppendLimited("ab", "cd", 0), "abcd");  // 0: no limit
    EXPECT_EQ(input::utf8AppendLimited("ab", "cd", 3), "abc");
    EXPECT_EQ(input::utf8AppendLimited("a", "\xF0\x9F\xA5\x8A\xC3\xA9", 2), "a\xF0\x9F\xA5\x8A");
    EXPECT_EQ(input::utf8AppendLimited("abc", "d", 3), "abc");
    EXPECT_EQ(input::utf8AppendLimited("abcd", "e", 3), "abcd");  // already over: left alone
}

}  // namespace
