#include "tests/support/HeadlessTest.h"
#include "tests/support/Pixels.h"

#include "caption/CaptionBand.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <climits>

using CaptionBandTest = HeadlessTest;

namespace {

const Color White = RGB(255, 255, 255);
const Color Black = RGB(0, 0, 0);
const Color Green = RGB(0, 128, 0);

// A capture of one colour.
Ref<Picture> Capture(int width, int height)
{
    auto picture = NewPicture(width, height, 32);
    picture->Graphics()->SetForeColor(Green);
    picture->Graphics()->FillRect(0, 0, width, height);
    return picture;
}

// The box around the pixels darker than mid grey in rows top to bottom - 1;
// empty (left > right) when there are none.
struct Ink {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    bool Empty() const { return right < 0; }
};

Ink InkIn(const Picture& picture, int top, int bottom)
{
    Ink ink;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (InkAt(picture, x, y) > 128) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

}

TEST_F(CaptionBandTest, TheCaptionIsCentredByItsEstimatedWidth)
{
    const struct {
        std::string caption;
        int width;
        int position;
    } cases[] = {
        {"", 400, 200},
        {"", 401, 200},
        {"HELLO WORL", 400, 173},
        // 11 characters are estimated at 59.4 pixels, cut to 59.
        {"HELLO WORLD", 400, 170},
        // Characters, not bytes, count.
        {"\xC3\x84\xC3\x96\xC3\x9C", 400, 192},
        // Wider than the picture: the caption starts left of its edge.
        {std::string(100, 'H'), 200, -170},
        {std::string(101, 'H'), 200, -172},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionPosition(c.caption, c.width), c.position) << c.caption.size() << " on " << c.width;
}

TEST_F(CaptionBandTest, TheBandTheRuleAndTheCaptionLandOnTheirRows)
{
    auto picture = Capture(400, 300);
    StampCaptionBand(picture, "HELLO WORL");
    ASSERT_EQ(picture->Width(), 400);
    ASSERT_EQ(picture->Height(), 300);

    for (int x = 0; x < 400; ++x) {
        ASSERT_EQ(PixelAt(*picture, x, 274), Green) << "the picture above the band stays, at " << x;
        ASSERT_EQ(PixelAt(*picture, x, 275), Black) << "the rule runs along row 275, at " << x;
    }
    // Capitals stand on the baseline, row 293: their lowest ink is in the
    // row above it, and they are about 9 pixels tall. They begin a pixel or
    // so right of the caption position, at the left side of the "H".
    const Ink ink = InkIn(*picture, 276, 300);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.bottom, 292);
    EXPECT_NEAR(293 - ink.top, 9, 1);
    EXPECT_GE(ink.left, 173);
    EXPECT_LE(ink.left, 175);
    // Measured text is wider than the estimate of 54 pixels.
    EXPECT_GT(ink.right, 173 + 54);
    // Around the caption's ink only its antialiased edge is other than
    // white.
    for (int y = 276; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            const bool nearText = x >= ink.left - 1 && x <= ink.right + 1 && y >= ink.top - 1 && y <= ink.bottom + 1;
            if (!nearText) {
                ASSERT_EQ(PixelAt(*picture, x, y), White) << x << "," << y;
            }
        }
    }
}

TEST_F(CaptionBandTest, AnEmptyCaptionLeavesTheBandEmpty)
{
    auto picture = Capture(120, 60);
    StampCaptionBand(picture, "");
    for (int x = 0; x < 120; ++x) {
        EXPECT_EQ(PixelAt(*picture, x, 34), Green) << x;
        EXPECT_EQ(PixelAt(*picture, x, 35), Black) << x;
        for (int y = 36; y < 60; ++y)
            ASSERT_EQ(PixelAt(*picture, x, y), White) << x << "," << y;
    }
}

TEST_F(CaptionBandTest, ACaptionWiderThanThePictureIsCutAtItsEdgesNeverWrapped)
{
    auto picture = Capture(200, 60);
    StampCaptionBand(picture, std::string(100, 'H'));
    EXPECT_EQ(picture->Width(), 200);
    const Ink ink = InkIn(*picture, 36, 60);
    EXPECT_LE(ink.left, 2) << "the part left of the picture is lost, the rest begins at its edge";
    EXPECT_GE(ink.right, 197);
    // One line on the baseline: a second line would lie below the band or
    // above the rule.
    EXPECT_EQ(ink.bottom, 52);
    EXPECT_GE(ink.top, 42);
    for (int x = 0; x < 200; ++x)
        ASSERT_EQ(PixelAt(*picture, x, 34), Green) << x;
}

TEST_F(CaptionBandTest, APictureLowerThanTheBandIsCoveredWhole)
{
    auto picture = Capture(50, 10);
    StampCaptionBand(picture, "");
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(PixelAt(*picture, x, y), White) << x << "," << y << ": no rule, no capture";
    }

    // The caption's baseline lies on row 3: only the bottom of its capitals
    // shows.
    auto low = Capture(50, 10);
    StampCaptionBand(low, "HH");
    EXPECT_EQ(low->Height(), 10);
    const Ink ink = InkIn(*low, 0, 10);
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.bottom, 2);
}
