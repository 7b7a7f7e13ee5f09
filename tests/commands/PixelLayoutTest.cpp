/*
 * Checks that ToRgb takes red, green and blue from the shifts the layout names, swapping bytes
 * first when asked, and that IsNative holds only for the default layout. For example, the swapped
 * word 0x33221100 becomes 0x00112233, which the default shifts of 16, 8 and 0 read as 0x112233;
 * the top byte is ignored.
 */
#include "platform/commands/screencapture/PixelLayout.h"

#include <gtest/gtest.h>

TEST(PixelLayout, ReadsEachColourFromWhereTheScreenKeepsIt)
{
    const struct {
        PixelLayout layout;
        std::uint32_t word;
    } cases[] = {
        { {}, 0xff112233 },
        { { .redShift = 0, .greenShift = 8, .blueShift = 16 }, 0x00332211 },
        { { .redShift = 24, .greenShift = 16, .blueShift = 8 }, 0x112233ff },
        { { .swapBytes = true }, 0x33221100 },
        { { .redShift = 0, .greenShift = 8, .blueShift = 16, .swapBytes = true }, 0x11223300 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout.ToRgb(c.word), 0x112233u) << std::hex << c.word;
    EXPECT_TRUE(PixelLayout {}.IsNative());
    EXPECT_FALSE((PixelLayout { .swapBytes = true }).IsNative());
    EXPECT_FALSE((PixelLayout { .redShift = 0, .blueShift = 16 }).IsNative());
}
