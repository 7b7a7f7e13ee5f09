/*
 * Checks RegEx searching: that the class \D excludes only the digits zero to nine, and that a
 * match gives its numbered groups.
 */
#include "platform/plugins/RegEx.h"

#include <gtest/gtest.h>

TEST(RegEx, NotADigitFindsAnyCharacterButZeroToNine)
{
    RegEx re;
    // The doubled backslash puts \D inside a bracket class in the pattern itself.
    re.SetSearchPattern("[\\D]");
    EXPECT_EQ(re.SearchPattern(), "[\\D]");
    const struct {
        const char* text;
        const char* found; // nullptr: no match
    } cases[] = {
        {"5", nullptr},   {"0123456789", nullptr}, {"", nullptr}, {"12a", "a"}, {" 5", " "},
        {"-1", "-"},      {"1.5", "."},            {"5\n", "\n"}, {"\xD9\xA3", "\xD9\xA3"}, // an Arabic-Indic three
    };
    for (const auto& c : cases) {
        const auto match = re.Search(c.text);
        if (!c.found) {
            EXPECT_FALSE(match) << c.text;
            continue;
        }
        ASSERT_TRUE(match) << c.text;
        // Group 0 is the whole match, here one character. For the multi-byte case it must hold
        // both bytes, so matching works on characters, not single bytes.
        EXPECT_EQ(match->SubExpressionString(0), c.found) << c.text;
    }
}

TEST(RegEx, AMatchGivesItsGroupsAndABadPatternFindsNothing)
{
    RegEx re;
    re.SetSearchPattern("(\\d+)x(\\d+)");
    const auto match = re.Search("size 1920x1080 pixels");
    ASSERT_TRUE(match);
    // Three counts the whole match plus the two groups.
    EXPECT_EQ(match->SubExpressionCount(), 3);
    EXPECT_EQ(match->SubExpressionString(0), "1920x1080");
    EXPECT_EQ(match->SubExpressionString(1), "1920");
    EXPECT_EQ(match->SubExpressionString(2), "1080");
    // Asking for a group past the last gives empty text rather than failing.
    EXPECT_EQ(match->SubExpressionString(3), "");

    re.SetSearchPattern("[");
    // An unclosed bracket does not compile, and Search then finds nothing instead of throwing.
    EXPECT_FALSE(re.Search("["));
}
