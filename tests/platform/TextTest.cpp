/*
 * Checks the text helpers: decimal formatting, reading the number at the start of a text, counting
 * characters, comparing letters without regard to case, and turning a real into a 32-bit integer
 * by cutting off the fraction.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Text, StrGivesDecimalText)
{
    EXPECT_EQ(Str(0), "0");
    EXPECT_EQ(Str(42), "42");
    EXPECT_EQ(Str(-7), "-7");
    EXPECT_EQ(Str(std::numeric_limits<std::int32_t>::max()), "2147483647");
}

TEST(Text, ValReadsTheNumberAtTheStart)
{
    // Each text is paired with the number Val should read. A text with no number at its start,
    // such as "abc", "-" or "inf", reads as 0. Reading stops at the first character that cannot
    // continue the number, so "12abc" gives 12.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},      {"5", 5},        {"12abc", 12}, {"  7", 7},   {"-3", -3},   {"+4", 4},
        {"2.5", 2.5}, {"1e3", 1000},   {"abc", 0},    {"-", 0},     {".5", 0.5},  {"0012", 12},
        {"inf", 0},   {"nan", 0},      {"5 secs", 5}, {"x5", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Text, LenCountsCharactersNotBytes)
{
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("caption"), 7);
    EXPECT_EQ(Len("Grüße"), 5);
    EXPECT_EQ(Len("日本"), 2);
}

TEST(Text, ComparisonIgnoresLetterCase)
{
    EXPECT_EQ(RuntimeStringCompare("JPG", "jpg"), 0);
    EXPECT_EQ(RuntimeStringCompare("TRUE", "true"), 0);
    EXPECT_TRUE(SameText("FaLsE", "false"));
    EXPECT_FALSE(SameText("PICT", "pct"));
    EXPECT_FALSE(SameText("", "false"));
    EXPECT_LT(RuntimeStringCompare("abc", "ABD"), 0);
    EXPECT_TRUE(SameText("ÄRGER", "ärger"));
}

TEST(Text, RealToInt32CutsOffTheFractionAndSaturates)
{
    EXPECT_EQ(RealToInt32(5000.0), 5000);
    EXPECT_EQ(RealToInt32(172.8), 172);
    EXPECT_EQ(RealToInt32(-172.8), -172);
    // 1e12 lies outside the 32-bit range, so the result is held at the largest value, and -1e12 at
    // the smallest, rather than wrapping.
    EXPECT_EQ(RealToInt32(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RealToInt32(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RealToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
}
